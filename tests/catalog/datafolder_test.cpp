// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program finds its data files, in a build folder and in an installed layout, and
// the check of the source catalogues against the sums their notes give.

#include "CatalogTables.h"
#include "DataFolder.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

void touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "x";
}

} // namespace

TEST(DataFolder, BesideTheProgramInABuildAndShareAstervaneWhenInstalled) {
    const fs::path root = testsupport::tempDir("datafolder");
    touch(root / "build/bin/stars.tbl");
    touch(root / "prefix/share/astervane/stars.tbl");
    fs::create_directories(root / "prefix/bin");
    fs::create_directories(root / "empty/bin");

    EXPECT_EQ(catalog::dataFolderFor(root / "build/bin"), root / "build/bin");
    EXPECT_EQ(catalog::dataFolderFor(root / "prefix/bin"), root / "prefix/share/astervane");
    // Nothing anywhere: the program's own folder, so the message names where a build puts them.
    EXPECT_EQ(catalog::dataFolderFor(root / "empty/bin"), root / "empty/bin");
    // These tests run from the build folder, beside the tables.
    EXPECT_EQ(catalog::dataFolder(), testsupport::binDir());
    EXPECT_FALSE(catalog::runsInstalled());
}

namespace {

// Runs the build's checksum step on `folder`; returns the exit status and the messages.
std::pair<int, std::string> checkSums(const fs::path& folder) {
    std::string command = std::string("'") + ASTERVANE_CMAKE_COMMAND + "' -DSOURCES='" + folder.string() +
                          "' -P '" + ASTERVANE_CHECK_SUMS_SCRIPT + "' 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;)
        output.append(buf, n);
    int raw = pclose(pipe);
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, output};
}

} // namespace

// Two files and notes giving their sums, as the repository's data/catalogues does.
TEST(SourceChecksums, AChangedOrMissingFileStopsTheBuildNamingIt) {
    struct Case {
        const char* name;
        void (*change)(const fs::path& folder);
        bool passes;
        const char* named; // the file the message names
    };
    const Case cases[] = {
        {"unchanged", [](const fs::path&) {}, true, nullptr},
        {"one byte changed", [](const fs::path& d) { std::ofstream(d / "stars/b.txt") << "Vega 0.04\n"; },
         false, "stars/b.txt: SHA-256"},
        {"missing", [](const fs::path& d) { fs::remove(d / "a.csv"); }, false, "a.csv: missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = testsupport::tempDir("checksums");
        fs::create_directories(folder / "stars");
        std::ofstream(folder / "a.csv") << "HIP,V\n32349,-1.44\n";
        std::ofstream(folder / "stars/b.txt") << "Vega 0.03\n";
        // sha256sum of the two contents above.
        std::ofstream(folder / "SOURCES.md")
            << "# Notes\n\n```\n"
               "8d58000247548ea22517c5121241f98d63288c98538093bd3eeae4fe21f7f520  a.csv\n"
               "00ed82c5833fa96f6c15207317eef7d55cd62fca13020ee7776c1b7c2c90923d  stars/b.txt\n"
               "```\n";
        c.change(folder);
        auto [status, output] = checkSums(folder);
        if (c.passes) {
            EXPECT_EQ(status, 0) << output;
        } else {
            EXPECT_NE(status, 0) << output;
            EXPECT_NE(output.find((folder / c.named).string()), std::string::npos) << output;
        }
    }
}
