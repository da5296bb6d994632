// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsPath.h"

#include <cstdlib>
#include <unistd.h>

std::filesystem::path settingsFilePath(const std::filesystem::path& programPath, bool installed) {
    std::filesystem::path beside = programPath;
    // replace_extension swaps only the last extension and adds one when there is none, so
    // "/a/b/prog" and "/a/b/prog.bin" both become "/a/b/prog.INI".
    beside.replace_extension(".INI");
    // A bare program name has an empty parent path, so the writability test then checks the
    // current folder.
    const auto folder = beside.parent_path().empty() ? std::filesystem::path(".") : beside.parent_path();
    // The W_OK test is on the folder, not the file, so a file that does not exist yet can still be
    // created beside the program.
    if (!installed && access(folder.c_str(), W_OK) == 0) return beside;

    std::filesystem::path config;
    // If XDG_CONFIG_HOME and HOME are both unset or empty, the file stays beside the program, even
    // for an installed one.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        config = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        config = std::filesystem::path(home) / ".config";
    else
        return beside;
    config /= "astervane";
    std::error_code ec;
    // A failure here is not reported; the returned path still points inside this folder.
    std::filesystem::create_directories(config, ec);
    return config / beside.filename();
}
