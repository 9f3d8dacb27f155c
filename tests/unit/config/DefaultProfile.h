#pragma once
// The built-in defaults as a value, for tests that start from them or compare against them.

#include "config/Profile.h"

namespace orbo {

inline Profile builtInDefaults() {
    Profile profile;
    loadBuiltInDefaults(profile);
    return profile;
}

} // namespace orbo
