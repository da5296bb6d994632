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
