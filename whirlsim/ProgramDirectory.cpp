// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramDirectory.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string ProgramDirectory(const char* programPath) {
    std::error_code error;
    fs::path program;
    const std::string given = programPath ? programPath : "";
    // A bare name was found through PATH, so it says nothing about the folder; the kernel knows.
    if (given.find(fs::path::preferred_separator) != std::string::npos) {
        program = fs::absolute(given, error);
    }
    if (program.empty()) program = fs::read_symlink("/proc/self/exe", error);
    if (program.empty()) program = fs::current_path(error) / "whirlsim";
    std::string directory = program.lexically_normal().parent_path().string();
    if (directory.empty() || directory.back() != fs::path::preferred_separator)
        directory += fs::path::preferred_separator;
    return directory;
}

std::string WorkingDirectory(const std::string& programDirectory) {
    std::error_code error;
    const fs::path own(programDirectory);
    if (fs::exists(own / "whirlsim.lua", error)) return programDirectory;
    // WHIRLSIM_DATA_FROM_BINDIR is share/astervane/whirlsim seen from bin/, set by the install rules.
    const fs::path installed = (own / WHIRLSIM_DATA_FROM_BINDIR).lexically_normal();
    if (!fs::exists(installed / "whirlsim.lua", error)) return programDirectory;
    std::string directory = installed.string();
    if (directory.back() != fs::path::preferred_separator) directory += fs::path::preferred_separator;
    return directory;
}
