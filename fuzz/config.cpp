// whirlsim's config.ini reader on arbitrary text: reading always ends, and only the bound keys
// change their variables.

#include "ConfigFile.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int stereo = 0;
    double shift = 1.0;
    double swap = 1.0;
    int canary = 7;
    ConfigFile config;
    config.BindInt("stereo", &stereo);
    config.BindReal("shift", &shift);
    config.BindReal("swap", &swap);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    config.Read(in);
    if (canary != 7) std::abort();
    return 0;
}
