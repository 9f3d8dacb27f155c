/*
 * Turns a stored configuration into the hexadecimal text of its settings reports. The arguments
 * choose a file and a number, a temporary AppState is filled from that file, and settingsReports
 * builds the reports from its profile. Messages go to err through StreamDialogs, so out holds
 * nothing but report lines.
 */
#include "app/DumpReports.h"

#include "app/AppState.h"
#include "app/StreamDialogs.h"
#include "config/ConfigFile.h"
#include "config/SettingsReports.h"
#include "platform/Dialogs.h"

#include <algorithm>

namespace orbo {

namespace {

int usage(std::ostream& err) {
    err << "usage: ORBO_GMouse --dump-reports [--config FILE] [N]  (N: 1.." << kExchangeConfig
        << ")\n";
    return 2;
}

} // namespace

int dumpReports(const std::vector<std::string>& args, const std::string& defaultConfigPath,
                ProfileFiles& files, std::ostream& out, std::ostream& err) {
    std::string path = defaultConfigPath;
    bool pathGiven = false;
    int config = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A --config without a file after it falls through to the usage message, as does a second
        // number, because config is then no longer 0. Of several --config options the last one
        // counts.
        if (args[i] == "--config" && i + 1 < args.size()) {
            path = args[++i];
            pathGiven = true;
        } else if (config == 0 && args[i].size() == 1 && args[i][0] >= '1' &&
                   args[i][0] <= '0' + kExchangeConfig) {
            config = args[i][0] - '0';
        } else {
            return usage(err);
        }
    }

    // The program's own file may be missing (it then runs on defaults); a file named on the
    // command line is meant to be read.
    if (pathGiven && !files.fileReadable(path)) {
        err << "ORBO_GMouse: cannot read the configuration file " << path << '\n';
        return 2;
    }

    AppState state;
    StreamDialogs dialogs(err);
    readInitValues(state, files, path);
    // Must follow readInitValues, which supplies the current number from the file.
    if (config == 0)
        config = state.currentConfig;
    loadProfile(state, files, dialogs, path, config, LoadFrom::Configuration);

    // Declared outside the loop on purpose: after an 8-byte report, one of length 3 replaces bytes
    // 0..2 and still shows the earlier bytes 3..7.
    std::array<std::uint8_t, 8> buffer{};
    for (const SettingsReport& report : settingsReports(state.profile)) {
        std::copy_n(report.bytes.begin(), report.length, buffer.begin());
        constexpr char kHex[] = "0123456789ABCDEF";
        std::string line;
        for (const std::uint8_t byte : buffer) {
            if (!line.empty())
                line += ' ';
            // High half first: 0x5A prints as "5A".
            line += kHex[byte >> 4];
            line += kHex[byte & 0xF];
        }
        out << line << '\n';
    }
    return 0;
}

} // namespace orbo
