// The star map's settings reader (settings and setup files) on arbitrary files, through the same
// calls the program makes: load, read keys of every type, change some, and write the text back.

#include "IniFile.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path ScratchFile() {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    const auto folder =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    return folder / ("astervane_fuzz_ini_" + std::to_string(getpid()) + ".INI");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = ScratchFile();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    IniFile ini;
    ini.load(file);
    for (const char* section : {"TSDIAppForm", "HippToolForm", "tsdiappform", ""}) {
        for (const char* key :
             {"max_mag", "Width", "LiveShowTitle", "epoch", "grid_number", "ExecFilePathHIP"}) {
            ini.hasKey(section, key);
            ini.readString(section, key, "");
            ini.readInteger(section, key, 0);
            ini.readBool(section, key, false);
            ini.readFloat(section, key, 0.0);
        }
    }
    // A value the program writes reads back as written.
    ini.writeInteger("TSDIAppForm", "Width", 1234);
    ini.writeFloat("HippToolForm", "epoch", 2000.5);
    ini.writeString("TSDIAppForm", "LiveShowTitle", "星空");
    if (ini.readInteger("TSDIAppForm", "Width", 0) != 1234) std::abort();
    if (ini.readFloat("HippToolForm", "epoch", 0) != 2000.5) std::abort();
    if (ini.readString("TSDIAppForm", "LiveShowTitle", "") != "星空") std::abort();
    IniFile again;
    again.setText(ini.text());
    if (again.readInteger("TSDIAppForm", "Width", 0) != 1234) std::abort();
    return 0;
}
