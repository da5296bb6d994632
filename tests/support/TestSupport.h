#pragma once

#include "CatalogTables.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace testsupport {

// Folder that holds the programs and the built tables.
std::filesystem::path binDir();
// Folder of the published source catalogues the build used.
std::filesystem::path catalogSources();

// The full built star table, loaded once per test program. Calls GTEST_SKIP-style
// failure handling in the caller: use ASTERVANE_REQUIRE_TABLES() first.
const catalog::StarTable& builtStars();
std::shared_ptr<const catalog::StarTable> builtStarTable();
bool haveBuiltTables();

// A fresh, empty temporary folder, removed when the test program ends.
std::filesystem::path tempDir(const char* name);

// While it lives, file permissions bind the calling thread even when it runs as root (the
// capabilities that override them are dropped from its effective set and restored after),
// so tests of read-only files and folders mean the same for every user.
class PermissionsBind {
public:
    PermissionsBind();
    ~PermissionsBind();
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;

private:
    bool dropped_ = false;
    unsigned saved_[6] = {};
};

} // namespace testsupport

// Skips a test when the source catalogues were not available to the build.
#define ASTERVANE_REQUIRE_TABLES()                                                                           \
    do {                                                                                                     \
        if (!testsupport::haveBuiltTables())                                                                 \
            GTEST_SKIP() << "catalogue tables were not built (source catalogues missing)";                   \
    } while (0)

namespace testsupport {

// A star of a fixture table, placed by its direction and distance (parallax 1000/d);
// distance <= 0 gives a star without parallax at 100,000 pc.
struct FixtureStar {
    int hip;
    float ra, dec;  // degrees
    float distance; // parsecs
    float vmag = 5;
    Vector velocity{}; // parsecs per year
    float radialVelocity = 0;
    float parallaxError = 0.5f;
    float bv = 0.65f;
    float temperature = 5800;
};

// A star table of the given stars, in the given order, with the Sun's slot appended.
std::shared_ptr<catalog::StarTable> fixtureTable(const std::vector<FixtureStar>& stars);

} // namespace testsupport
