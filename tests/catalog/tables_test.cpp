// SPDX-License-Identifier: GPL-3.0-or-later
// Table files: what is saved loads back unchanged, a missing or damaged file is refused with
// a message naming it, and no table ever holds a value that is not a finite number.

#include "CatalogTables.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <zlib.h>

using namespace catalog;
namespace fs = std::filesystem;

namespace {

StarTable threeStars() {
    StarTable t;
    // Sizes the columns before the loop writes them by index.
    t.resize(3);
    for (int i = 0; i < 3; ++i) {
        // Every column is scaled by k = 1, 2, 3, so each row differs from the others and a swapped
        // or shifted row shows up on loading.
        float k = float(i + 1);
        // The HIP numbers come out as 74665, 74666 and 74667.
        t.hip[i] = 74665 + i;
        t.ra[i] = 10.5f * k;
        t.dec[i] = -20.25f * k;
        t.vmag[i] = 1.5f * k;
        // Row 2 gets a negative parallax of -3.25, so the round trip also covers a sign the other
        // rows lack.
        t.parallax[i] = i == 2 ? -3.25f : 100.0f * k;
        t.parallaxError[i] = 0.5f * k;
        t.pmRA[i] = -546.01f * k;
        t.pmDEC[i] = 122.5f * k;
        t.bv[i] = 0.125f * k;
        t.vi[i] = 0.25f * k;
        t.radialVelocity[i] = -5.5f * k;
        t.temperature[i] = 5000.0f * k;
        t.catalogPosition[i] = {1.0f * k, -2.0f * k, 3.0f * k};
        t.catalogVelocity[i] = {1e-6f * k, 2e-6f * k, -3e-6f * k};
    }
    return t;
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The whole file is read byte for byte in binary mode; a file that cannot be opened yields no
    // characters and reads as an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    // Truncating means a shorter damaged copy fully replaces whatever an earlier case left at the
    // same path.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), std::streamsize(bytes.size()));
}

// A copy of `bytes` with the little-endian word at `at` replaced.
std::string withWord(std::string bytes, size_t at, uint32_t value) {
    // Byte i gets value >> 8i, low byte first. For example, 0x7fc00000 is written as 00 00 c0 7f;
    // at + 4 must not exceed the size.
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(value >> (8 * i));
    return bytes;
}

// The same with the header's checksum made to match again: a well-formed file whose values
// were changed on purpose.
std::string withWordAndChecksum(const std::string& bytes, size_t at, uint32_t value) {
    std::string changed = withWord(bytes, at, value);
    // The header's checksum is a CRC-32 of everything after the 20-byte header and sits at offset
    // 16. Recomputing it over the changed body makes the header agree again, so the file reaches
    // the checks that come after the checksum.
    auto body = reinterpret_cast<const Bytef*>(changed.data() + 20);
    return withWord(changed, 16, uint32_t(crc32_z(0L, body, changed.size() - 20)));
}

} // namespace

TEST(TableFiles, StarTableRoundTripAppendsTheSunsSlot) {
    auto dir = testsupport::tempDir("tables-stars");
    StarTable saved = threeStars();
    saveStarTable(dir / kStarTableFile, saved);
    StarTable loaded = loadStarTable(dir / kStarTableFile);

    // The count is 3, not 4: the Sun's slot sits beyond the stored rows.
    ASSERT_EQ(loaded.count, 3);
    EXPECT_EQ(loaded.hip, saved.hip);
    EXPECT_EQ(loaded.ra, saved.ra);
    EXPECT_EQ(loaded.dec, saved.dec);
    EXPECT_EQ(loaded.vmag, saved.vmag);
    EXPECT_EQ(loaded.parallax, saved.parallax);
    EXPECT_EQ(loaded.parallaxError, saved.parallaxError);
    EXPECT_EQ(loaded.pmRA, saved.pmRA);
    EXPECT_EQ(loaded.pmDEC, saved.pmDEC);
    EXPECT_EQ(loaded.bv, saved.bv);
    EXPECT_EQ(loaded.vi, saved.vi);
    EXPECT_EQ(loaded.radialVelocity, saved.radialVelocity);
    EXPECT_EQ(loaded.temperature, saved.temperature);
    EXPECT_EQ(loaded.catalogPosition, saved.catalogPosition);
    EXPECT_EQ(loaded.catalogVelocity, saved.catalogVelocity);

    // The Sun's slot is not stored; the loader puts it back at index count.
    int sun = loaded.sunIndex();
    EXPECT_EQ(sun, 3);
    EXPECT_EQ(loaded.hip[sun], 0);
    EXPECT_EQ(loaded.vmag[sun], -26.74f);
    EXPECT_EQ(loaded.bv[sun], 0.65f);
    EXPECT_EQ(loaded.temperature[sun], 5800.0f);
    EXPECT_EQ(loaded.parallax[sun], 0.0f);
    EXPECT_EQ(loaded.radialVelocity[sun], 0.0f);
    EXPECT_EQ(loaded.catalogPosition[sun], Vector{});

    // The file holds the header and 3 rows of 72 bytes, nothing of the Sun.
    EXPECT_EQ(fs::file_size(dir / kStarTableFile), 20u + 3u * 72u);
}

TEST(TableFiles, ClusterAndGalaxyRoundTripKeepsNamesWhole) {
    auto dir = testsupport::tempDir("tables-deepsky");
    ClusterTable clusters;
    // The names include an empty one and one with spaces, so name boundaries cannot rely on
    // separators.
    clusters.clusterName = {"Blanco 1", "Collinder 135 long name", "", "Melotte 22"};
    clusters.clusterPosition = {{1, 2, 3}, {-4, 5, -6}, {0, 0, 0}, {-114.5f, 27.25f, -53.0f}};
    clusters.clusterDiameter = {70, 0.5f, 1400, 120};
    clusters.clusterDistance = {269, 14871, 25, 133};
    saveClusterTable(dir / kClusterTableFile, clusters);
    ClusterTable c = loadClusterTable(dir / kClusterTableFile);
    EXPECT_EQ(c.clusterName, clusters.clusterName);
    EXPECT_EQ(c.clusterPosition, clusters.clusterPosition);
    EXPECT_EQ(c.clusterDiameter, clusters.clusterDiameter);
    EXPECT_EQ(c.clusterDistance, clusters.clusterDistance);

    GalaxyTable galaxies;
    galaxies.galaxyName = {"NGC0224", "ESO056-115", "[KK2000]03 with spaces"};
    galaxies.galaxyPosition = {{0.7055f, -0.3113f, 0.1717f}, {-1, 2, -3}, {47.5f, 0, 0.1f}};
    galaxies.galaxySize = {40.87f, 0, 109.1f};
    saveGalaxyTable(dir / kGalaxyTableFile, galaxies);
    GalaxyTable g = loadGalaxyTable(dir / kGalaxyTableFile);
    EXPECT_EQ(g.galaxyName, galaxies.galaxyName);
    EXPECT_EQ(g.galaxyPosition, galaxies.galaxyPosition);
    EXPECT_EQ(g.galaxySize, galaxies.galaxySize);

    // Empty tables are valid too.
    saveGalaxyTable(dir / "empty.tbl", GalaxyTable{});
    EXPECT_EQ(loadGalaxyTable(dir / "empty.tbl").count(), 0);
}

TEST(TableFiles, SavingReplacesTheOldFileAndLeavesNoTemporaryBehind) {
    auto dir = testsupport::tempDir("tables-replace");
    saveStarTable(dir / kStarTableFile, threeStars());
    StarTable one;
    one.resize(1);
    one.hip[0] = 42;
    // The second save has a single row and must replace the three-row file, not merge with it.
    saveStarTable(dir / kStarTableFile, one);

    EXPECT_EQ(loadStarTable(dir / kStarTableFile).hip[0], 42);
    // Exactly one entry in the folder shows that no temporary file was left beside the table.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(TableFiles, SavingFailsWithTheFileNamedWhenTheFolderIsMissing) {
    // The folder "absent" is never created, so the write cannot even start.
    auto file = testsupport::tempDir("tables-nofolder") / "absent" / kGalaxyTableFile;
    try {
        saveGalaxyTable(file, GalaxyTable{});
        FAIL() << "no error";
    } catch (const TableError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        // Besides the full path, the message carries the system's error text in parentheses.
        EXPECT_NE(std::string(e.what()).find("(No such file or directory)"), std::string::npos) << e.what();
    }
}

// Each case starts from a good file, damages it, and expects the loader to refuse it with
// the file's path and a description of the fault.
TEST(TableFiles, MissingOrDamagedFilesAreRefusedNamingTheFile) {
    auto dir = testsupport::tempDir("tables-damaged");
    saveStarTable(dir / "good-stars.tbl", threeStars());
    ClusterTable clusters;
    clusters.clusterName = {"NGC 2632", "IC 2602"};
    clusters.clusterPosition.resize(2);
    clusters.clusterDiameter = {70, 100};
    clusters.clusterDistance = {187, 161};
    saveClusterTable(dir / "good-clusters.tbl", clusters);
    const std::string stars = readBytes(dir / "good-stars.tbl");
    const std::string cluster = readBytes(dir / "good-clusters.tbl");
    // Each cluster row stores a 12-byte position, a 4-byte diameter and a 4-byte distance, so two
    // rows take 40 bytes. The name offset words therefore start at byte 60.
    const size_t offsets = 20 + 2 * 20; // clusters: header, then positions, diameters, distances
    // Columns are stored one after another: 20 (header) + 12 (hip) + 24 (ra and dec) + 4 (vmag[0])
    // = 60, the byte offset of vmag[1].
    const size_t vmagOfRow1 = 20 + 3 * 4 + 2 * 3 * 4 + 4; // stars: header, hip, ra, dec, then vmag[1]

    enum Kind { Star, Cluster };
    struct Case {
        const char* name;
        Kind kind;
        std::optional<std::string> bytes; // none: no file at all
        const char* expected;
    };
    // The names "NGC 2632" and "IC 2602" give offsets 0, 8 and 15. Writing 20 into the second
    // offset makes it pass the third ("backwards"); writing 99 into the third points past the data
    // ("truncated"). Offsets 8, 12 and 16 of the header hold the version, the row count and the
    // checksum. 0x7fc00000 is a float NaN and 0x7f800000 is positive infinity. Without a matching
    // checksum, the same NaN is reported as a checksum fault; only withWordAndChecksum reaches the
    // finite-number check. Byte 52 is distance[0] of the cluster file: 20 + 24 + 8.
    const Case cases[] = {
        {"missing", Star, std::nullopt, "missing"},
        {"empty", Star, "", "truncated"},
        {"short header", Star, stars.substr(0, 10), "truncated"},
        {"cut in the middle", Star, stars.substr(0, stars.size() - 40), "truncated"},
        {"extra bytes", Star, stars + "xx", "beyond"},
        {"wrong magic", Star, cluster, "magic"},
        {"newer version", Star, withWord(stars, 8, kTableFormatVersion + 1), "version"},
        {"count larger than the data", Star, withWord(stars, 12, 4), "truncated"},
        {"huge count", Cluster, withWord(cluster, 12, 0xffffffffu), "truncated"},
        {"names cut off", Cluster, cluster.substr(0, cluster.size() - 3), "truncated"},
        {"name offsets not starting at 0", Cluster, withWord(cluster, offsets, 1), "start"},
        {"name offsets going backwards", Cluster, withWord(cluster, offsets + 4, 20), "backwards"},
        {"last name offset past the end", Cluster, withWord(cluster, offsets + 8, 99), "truncated"},
        {"bytes after the names", Cluster, cluster + "x", "beyond"},
        {"a value changed inside", Star, withWord(stars, vmagOfRow1, 0x7fc00000u), "checksum"},
        {"a NaN magnitude with a matching checksum", Star,
         withWordAndChecksum(stars, vmagOfRow1, 0x7fc00000u), "vmag of row 1 is not a finite number"},
        {"an infinite cluster distance with a matching checksum", Cluster,
         withWordAndChecksum(cluster, 20 + 2 * 12 + 2 * 4, 0x7f800000u), "clusterDistance of row 0"},
    };
    for (const Case& c : cases) {
        // Each failure is labelled with the case name, since all cases run in one test.
        SCOPED_TRACE(c.name);
        fs::path file = dir / (std::string(c.name) + ".tbl");
        // The "missing" case writes nothing, so its path never exists.
        if (c.bytes) writeBytes(file, *c.bytes);
        try {
            if (c.kind == Star)
                loadStarTable(file);
            else
                loadClusterTable(file);
            // ADD_FAILURE rather than FAIL, so one wrongly accepted file does not stop the
            // remaining cases.
            ADD_FAILURE() << "loaded without error";
        } catch (const TableError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(file.string()), std::string::npos) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        }
    }
}

TEST(TableFiles, ATableWithAValueThatIsNotFiniteIsNeverWritten) {
    auto dir = testsupport::tempDir("tables-nonfinite");
    StarTable stars = threeStars();
    // One NaN in vmag[1] of the star table and one infinite y of a galaxy position; each save must
    // throw on its own.
    stars.vmag[1] = std::nanf("");
    GalaxyTable galaxies;
    galaxies.galaxyName = {"NGC0224"};
    galaxies.galaxyPosition = {{0.7f, INFINITY, 0.1f}};
    galaxies.galaxySize = {40.9f};
    // Both saves run through the same try/catch, so each must fail with the same kind of message.
    for (auto save : std::initializer_list<std::function<void()>>{
             [&] { saveStarTable(dir / kStarTableFile, stars); },
             [&] { saveGalaxyTable(dir / kGalaxyTableFile, galaxies); },
         }) {
        try {
            save();
            ADD_FAILURE() << "saved without error";
        } catch (const TableError& e) {
            EXPECT_NE(std::string(e.what()).find("is not a finite number"), std::string::npos) << e.what();
        }
    }
    // An empty folder shows that neither refused save left a table or a temporary file behind.
    EXPECT_TRUE(fs::is_empty(dir));
}
