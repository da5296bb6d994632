// SPDX-License-Identifier: GPL-3.0-or-later
// astervane-catalog: builds the program's catalogue tables and shows what they hold.

#include "Commands.h"
#include "DataFolder.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    catalog::builder::ToolDefaults defaults;
    const char* env = std::getenv("ASTERVANE_CATALOG_SOURCES");
    // ASTERVANE_DEFAULT_SOURCES is the folder the build read the catalogues from.
    defaults.sources = env && *env ? env : ASTERVANE_DEFAULT_SOURCES;
    // The tables live with the programs' data: beside them in a build, share/astervane installed.
    defaults.tables = catalog::dataFolder();
    return catalog::builder::runCatalogTool({argv + 1, argv + argc}, defaults, std::cout, std::cerr);
}
