// The star map's catalogue-table loaders on arbitrary files: each table file is offered to all
// three loaders, which either load it or refuse it with a TableError naming the file. Anything
// else (a crash, another exception) is a fault.

#include "CatalogTables.h"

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
    return folder / ("astervane_fuzz_table_" + std::to_string(getpid()) + ".tbl");
}

template <class Load> void Offer(Load load, const std::filesystem::path& file) {
    try {
        load(file);
    } catch (const catalog::TableError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path file = ScratchFile();
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
    Offer(catalog::loadStarTable, file);
    Offer(catalog::loadClusterTable, file);
    Offer(catalog::loadGalaxyTable, file);
    return 0;
}
