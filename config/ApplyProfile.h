#pragma once
// Apply: make the current profile take effect. Saves the macros and the applied copy, sends the
// mouse the settings reports, sets the system pointer speed and wheel lines, and saves the profile
// under its configuration number, so the next start loads it. A window showing the macro page
// commits its repeat box to the selected macro before calling this.

namespace orbo {

struct AppState;
struct Platform;

void applyProfile(AppState& state, const Platform& platform);

} // namespace orbo
