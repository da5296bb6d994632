// astervane-catalog: builds the program's catalogue tables and shows what they hold.

#include "Commands.h"

#include <cstdlib>
#include <iostream>

namespace {

// The tables live beside the programs, so both default to this program's own folder.
std::filesystem::path programFolder(const char* argv0) {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path();
}

} // namespace

int main(int argc, char** argv) {
    catalog::builder::ToolDefaults defaults;
    const char* env = std::getenv("ASTERVANE_CATALOG_SOURCES");
    // ASTERVANE_DEFAULT_SOURCES is the catalogue folder beside the repository, fixed at build time.
    defaults.sources = env && *env ? env : ASTERVANE_DEFAULT_SOURCES;
    defaults.tables = programFolder(argv[0]);
    return catalog::builder::runCatalogTool({argv + 1, argv + argc}, defaults, std::cout, std::cerr);
}
