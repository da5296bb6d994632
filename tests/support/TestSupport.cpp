#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace testsupport {

std::filesystem::path binDir() { return ASTERVANE_BIN_DIR; }
std::filesystem::path catalogSources() { return ASTERVANE_CATALOG_SOURCES; }

bool haveBuiltTables() { return std::filesystem::exists(binDir() / catalog::kStarTableFile); }

const catalog::StarTable& builtStars() {
    static std::unique_ptr<catalog::StarTable> table;
    if (!table) table = std::make_unique<catalog::StarTable>(catalog::loadStarTable(binDir() / catalog::kStarTableFile));
    return *table;
}

namespace {
struct TempRoot {
    std::filesystem::path path;
    TempRoot() {
        path = std::filesystem::temp_directory_path() / ("astervane-test-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
    }
    ~TempRoot() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};
} // namespace

std::filesystem::path tempDir(const char* name) {
    static TempRoot root;
    auto dir = root.path / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace testsupport
