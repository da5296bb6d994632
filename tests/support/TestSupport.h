#pragma once

#include "CatalogTables.h"

#include <filesystem>

namespace testsupport {

// Folder that holds the programs and the built tables.
std::filesystem::path binDir();
// Folder of the published source catalogues the build used.
std::filesystem::path catalogSources();

// The full built star table, loaded once per test program. Calls GTEST_SKIP-style
// failure handling in the caller: use ASTERVANE_REQUIRE_TABLES() first.
const catalog::StarTable& builtStars();
bool haveBuiltTables();

// A fresh, empty temporary folder, removed when the test program ends.
std::filesystem::path tempDir(const char* name);

} // namespace testsupport

// Skips a test when the source catalogues were not available to the build.
#define ASTERVANE_REQUIRE_TABLES()                                                                         \
    do {                                                                                                   \
        if (!testsupport::haveBuiltTables())                                                               \
            GTEST_SKIP() << "catalogue tables were not built (source catalogues missing)";                \
    } while (0)
