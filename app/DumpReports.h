#pragma once
// ORBO_GMouse --dump-reports [--config FILE] [N]: prints the settings reports Apply would send for
// configuration N (default: the file's current one) of FILE (default: the program's configuration
// file), one line per report, bytes 0..7 in hexadecimal, as they stand in the outgoing buffer
// after each report starting from zeros. Opens no device and no window; what the window would
// show goes to err.

#include <ostream>
#include <string>
#include <vector>

namespace orbo {

class ProfileFiles;

// args are the words after "--dump-reports". Returns the process's exit status.
int dumpReports(const std::vector<std::string>& args, const std::string& defaultConfigPath,
                ProfileFiles& files, std::ostream& out, std::ostream& err);

} // namespace orbo
