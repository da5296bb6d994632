// SPDX-License-Identifier: GPL-3.0-or-later
// astervane-defaults: builds the default sky (default.avl, default.avn) beside the programs.
#include "DefaultFiles.h"

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    const char* env = std::getenv("ASTERVANE_CATALOG_SOURCES");
    // ASTERVANE_DEFAULT_SOURCES is the catalogue folder the build was configured with.
    const std::filesystem::path sources = env && *env ? env : ASTERVANE_DEFAULT_SOURCES;
    return defaults::runDefaultsTool({argv + 1, argv + argc}, sources, std::cout, std::cerr);
}
