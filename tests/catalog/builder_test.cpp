// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue builder, run as the real program: on a small source folder written here
// (every field checked against values worked out by hand), on broken sources, and the
// tables the build made from the real catalogues.

#include "CatalogTables.h"
#include "SourceText.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <sys/wait.h>
#include <zlib.h>

using namespace catalog;
namespace fs = std::filesystem;

namespace {

// Converts degrees to radians.
constexpr double kDeg = std::numbers::pi / 180.0;

// status is the tool's exit code, or −1 when the shell could not be started or the tool did not
// exit normally.
struct ToolRun {
    int status;
    std::string output; // stdout and stderr together
};

// Runs astervane-catalog with `args` (already shell-quoted) and an optional environment prefix.
ToolRun runTool(const std::string& args, const std::string& environment = "") {
    // The environment prefix comes before the quoted program path, so the shell sets it for the
    // tool alone. 2>&1 sends error messages into the same captured stream.
    std::string command =
        environment + " '" + (testsupport::binDir() / "astervane-catalog").string() + "' " + args + " 2>&1";
    ToolRun run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    // If popen fails, status stays −1 and there is no output.
    if (!pipe) return run;
    char buf[4096];
    // Reads to the end of the stream, so all output is collected before pclose waits for the exit.
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;)
        run.output.append(buf, n);
    int raw = pclose(pipe);
    // pclose returns a wait status: only a normal exit yields a code, while a signal gives −1.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// Single quotes keep spaces in temporary paths inside one shell word.
std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

void writeText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // Binary mode writes the text byte for byte, with no line-end translation.
    std::ofstream(file, std::ios::binary) << text;
}

void writeGzip(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    gzFile out = gzopen(file.c_str(), "wb");
    // gzwrite takes an unsigned length, so the size is cast.
    gzwrite(out, text.data(), unsigned(text.size()));
    gzclose(out);
}

// One line of the fixed-width cluster catalogue: name in bytes 1-18, RA 19-26, Dec sign 29,
// Dec 30-37, diameter 46-52, distance 56-60.
std::string clusterLine(const std::string& name, const std::string& ra, char sign, const std::string& dec,
                        const std::string& diameter, const std::string& distance) {
    // 191 blank columns form the full record; unset fields stay blank, as in the real catalogue.
    std::string line(191, ' ');
    // put takes a 1-based column, as in the format description, and overwrites from there.
    auto put = [&](size_t first, const std::string& s) { line.replace(first - 1, s.size(), s); };
    put(1, name);
    put(19, ra);
    // Index 28 is column 29, the Dec sign.
    line[28] = sign;
    put(30, dec);
    // Each field ends at a fixed column. "70.0" (4 chars) starts at 49 and ends at 52; "269"
    // starts at 58 and ends at 60. An empty string writes nothing, leaving the field blank.
    put(53 - diameter.size(), diameter); // right-aligned like the catalogue
    put(61 - distance.size(), distance);
    return line + "\n";
}

// Eleven columns; empty fields between commas mark missing values.
constexpr const char* kStarHeader = "HIP,RAdeg,DEdeg,Vmag,Plx,pmRA,pmDE,e_Plx,BV,VI,src\n";
constexpr const char* kVelocityHeader =
    "#\n#   VizieR Astronomical Server\n#Title: Pulkovo radial velocities\n\n"
    "_RAJ2000;_DEJ2000;n_HIP;HIP;HD;RV;e_RV;o_RV;eRV;Vmag;HIPdata;Simbad;_RA;_DE\n"
    "deg;deg; ; ; ;km/s;km/s; ;km/s;mag; ; ;deg;deg\n"
    "---------;---------;-;------;------;-------;----;--;----;-----;-------;------;---------;---------\n";

// A velocity row of the compilation; the fixture's header puts the first one on line 8.
std::string velocityRow(const std::string& hip, const std::string& rv) {
    // HIP goes in the fourth semicolon-separated field and RV in the sixth; every other field is
    // fixed.
    return "000.10000;+00.00000; ;" + hip + ";224699;" + rv +
           "; 4.2; 1;    ; 5.00;HIPdata;Simbad;000.1;+00.0\n";
}

// A complete small source folder. Stars: the B−V/V−I pairs of HIP 10, 20, 30 and 60 lie on
// V−I = 0.02 + 0.9(B−V) + 0.1(B−V)², so the fitted relation is exactly that curve.
fs::path writeFixtureSources(const char* name) {
    // Each call gets its own temporary folder, so a test can damage one file without affecting
    // another test.
    fs::path dir = testsupport::tempDir(name);
    // Rows are already in ascending RA, with HIP 45 and 40 both at RA 0. HIP 20 has parallax 0,
    // HIP 30 a negative one, and HIP 45 no colour or motion. HIP 70 and 80 have B−V beyond the
    // fitted 0…2 range, one at each end.
    writeGzip(dir / "hipparcos/hip_merged.csv.gz",
              std::string(kStarHeader) +
                  "45,0.00000000,0.00000000,8.00,20.00,,,,,,C\n"
                  "40,0.00000000,-60.00000000,6.00,10.00,1.00,2.00,0.50,0.650,,C\n"
                  "20,10.00000000,-30.00000000,7.50,0.00,10.00,10.00,2.00,1.000,1.02,S\n"
                  "10,90.00000000,0.00000000,5.00,100.00,206.264806,-412.529612,"
                  "1.00,0.000,0.02,S\n"
                  "30,135.00000000,45.00000000,9.00,-3.50,5.00,5.00,4.00,2.000,2.22,S\n"
                  "60,270.00000000,30.00000000,3.00,5.00,51.5662015,103.132403,0.30,0.500,"
                  "0.495,S\n"
                  "70,300.00000000,20.00000000,11.00,2.00,0.00,0.00,1.00,5.400,,C\n"
                  "80,359.90000000,-89.00000000,4.00,50.00,0.00,0.00,1.00,-0.600,,C\n");
    // HIP 99 has a velocity but no star, HIP 20 carries a flag in n_HIP, and HIP 40, 45, 30, 70
    // and 80 get no velocity at all. The file ends with a blank line.
    writeText(
        dir / "radial_velocities/pulkovo_III_252_table8.tsv",
        std::string(kVelocityHeader) +
            "000.10000;+00.00000; ;    10;224699;   12.5; 4.2; 1;    ; 5.00;HIPdata;Simbad;000.1;+00.0\n"
            "010.00000;-30.00000;V;    20;      ;   30.0; 1.5; 1;    ; 7.50;HIPdata;Simbad;010.0;-30.0\n"
            "100.00000;+10.00000; ;    99;      ;    7.0; 1.5; 1;    ; 7.50;HIPdata;Simbad;100.0;+10.0\n"
            "270.00000;+30.00000; ;    60;      ;   20.0; 1.5; 1;    ; 3.00;HIPdata;Simbad;270.0;+30.0\n"
            "\n");
    // Two rows lack a distance or a diameter, and the first name fills all 18 name bytes. The
    // other three rows point at galactic longitude 90°, the galactic centre and the north galactic
    // pole.
    writeText(dir / "open_clusters/daml02_clusters.txt",
              clusterLine("Dias y-axis long n", "21 12 00", '+', "48 19 47", "70.0", "269") +
                  clusterLine("No Distance 1", "05 00 00", '+', "10 00 00", "8.0", "") +
                  clusterLine("Centre Test", "17 45 37", '-', "28 56 10", "6.5", "1000") +
                  clusterLine("No Diameter 2", "18 00 00", '-', "10 00 00", "", "500") +
                  clusterLine("Pole Test", "12 51 26", '+', "27 07 42", "120.0", "133"));
    // ESO056-115 has an empty size.
    writeText(dir / "galaxies/nearby_galaxies_sg.csv", "name,SGX,SGY,SGZ,size_kpc\n"
                                                       "NGC0224,0.7055,-0.3113,0.1717,40.87\n"
                                                       "ESO056-115,-0.0123,0.0456,-0.0012,\n"
                                                       "NGC4486,-3.7195,16.2661,-0.6844,34.39\n");
    return dir;
}

void expectVector(Vector v, double x, double y, double z, double tolerance) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

} // namespace

// Runs one build of the fixture, then compares every stored field with values worked out by hand
// from the rows above.
TEST(CatalogBuilder, BuildsEveryFieldOfTheFixtureSources) {
    fs::path sources = writeFixtureSources("builder-sources");
    fs::path out = testsupport::tempDir("builder-out");
    ToolRun run = runTool("build --sources " + quoted(sources) + " --out " + quoted(out));
    // If the build fails, the tool's output is shown.
    ASSERT_EQ(run.status, 0) << run.output;

    StarTable t = loadStarTable(out / kStarTableFile);
    // Every star row is kept, including those with zero or negative parallax; the vector holds one
    // more entry than count.
    ASSERT_EQ(t.count, 8);
    // File order, ties in RA (HIP 45 and 40) kept as given.
    EXPECT_EQ(t.hip, (std::vector<int32_t>{45, 40, 20, 10, 30, 60, 70, 80, 0}));

    {
        SCOPED_TRACE("HIP 10: 10 pc on the y axis, moving along −x, −z and away");
        // Index 3 is HIP 10, the fourth row in file order.
        EXPECT_EQ(t.vmag[3], 5.0f);
        EXPECT_EQ(t.parallax[3], 100.0f);
        EXPECT_EQ(t.parallaxError[3], 1.0f);
        EXPECT_EQ(t.radialVelocity[3], 12.5f);
        // Parallax 100 mas gives 1000 / 100 = 10 pc, and RA 90°, Dec 0 points along +y.
        expectVector(t.catalogPosition[3], 0, 10, 0, 1e-5);
        // 10 pc × 206.264806 mas/yr = 1e-5 pc/yr; 12.5 km/s × 1.0227e-6 pc/yr per km/s.
        expectVector(t.catalogVelocity[3], -1e-5, 12.5 * 1.0227e-6, -2e-5, 1e-11);
    }
    {
        SCOPED_TRACE(
            "HIP 60: 200 pc at RA 270°, Dec 30°; p = (1, 0, 0), q = (0, ½, √3/2), r = (0, −√3/2, ½)");
        // h is √3/2; vR is 20 km/s converted to pc per year.
        double h = std::sqrt(3.0) / 2, vR = 20 * 1.0227e-6;
        // Parallax 5 mas is 200 pc: x = 200·cos30°·cos270° = 0, y = 200·cos30°·sin270° = −200h, z
        // = 200·sin30° = 100.
        expectVector(t.catalogPosition[5], 0, -200 * h, 100, 1e-4);
        // 200 pc × 51.5662015 mas/yr = 5e-5 pc/yr, × 103.132403 mas/yr = 1e-4 pc/yr.
        expectVector(t.catalogVelocity[5], 5e-5, 1e-4 * 0.5 - vR * h, 1e-4 * h + vR * 0.5, 1e-11);
    }
    {
        SCOPED_TRACE("zero and negative parallax: 100,000 pc out, at rest, parallax kept");
        EXPECT_EQ(t.parallax[2], 0.0f);
        EXPECT_EQ(t.radialVelocity[2], 30.0f);
        // c is cos(−30°) for HIP 20 at RA 10°, Dec −30°. At 100,000 pc, z is 1e5·sin(−30°) = −5e4.
        double c = std::cos(-30 * kDeg);
        // The 0.02 pc tolerance allows for single-precision rounding at 1e5 pc, where neighbouring
        // floats are about 0.008 apart.
        expectVector(t.catalogPosition[2], 1e5 * c * std::cos(10 * kDeg), 1e5 * c * std::sin(10 * kDeg), -5e4,
                     0.02);
        // The velocity is zero despite an RV of 30 km/s and proper motions of 10 mas/yr: without a
        // usable parallax, the star is not moved.
        EXPECT_EQ(t.catalogVelocity[2], Vector{});
        EXPECT_EQ(t.parallax[4], -3.5f);
        // HIP 30 at RA 135°, Dec 45°: x = 1e5·cos45°·cos135° = −5e4, y = +5e4, z = 1e5·sin45°.
        expectVector(t.catalogPosition[4], -5e4, 5e4, 1e5 * std::sqrt(0.5), 0.02);
        EXPECT_EQ(t.catalogVelocity[4], Vector{});
    }
    {
        SCOPED_TRACE("HIP 45: no B−V, no V−I, no proper motion, no RV");
        EXPECT_EQ(t.bv[0], 0.0f);
        EXPECT_EQ(t.vi[0], 0.0f);
        // A missing B−V gives 6500 K, not the 10125 K that a B−V of 0 gives, so a missing colour
        // is not read as zero for temperature.
        EXPECT_EQ(t.temperature[0], 6500.0f);
        EXPECT_EQ(t.pmRA[0], 0.0f);
        EXPECT_EQ(t.pmDEC[0], 0.0f);
        EXPECT_EQ(t.parallaxError[0], 0.0f);
        EXPECT_EQ(t.radialVelocity[0], 0.0f);
        // Parallax 20 mas is 50 pc, lying on +x at RA 0, Dec 0.
        EXPECT_EQ(t.catalogPosition[0], (Vector{50, 0, 0}));
        EXPECT_EQ(t.catalogVelocity[0], Vector{});
    }
    {
        SCOPED_TRACE("temperatures: the Sun's B−V gives about the Sun's 5,780 K; extremes are clamped");
        EXPECT_NEAR(t.temperature[1], 5778, 3);
        EXPECT_NEAR(t.temperature[3], 10125, 3); // B−V 0: 4600 K × (1/1.7 + 1/0.62)
        // 2100 K and 23300 K are the clamp limits, the same range every built star is checked
        // against below.
        EXPECT_EQ(t.temperature[6], 2100.0f);    // B−V 5.4
        EXPECT_EQ(t.temperature[7], 23300.0f);   // B−V −0.6
    }
    {
        SCOPED_TRACE("V−I: measured values kept, missing ones from the fitted curve within its B−V range");
        EXPECT_EQ(t.vi[2], 1.02f);
        EXPECT_EQ(t.vi[5], 0.495f);
        // HIP 40 has B−V 0.65 and no V−I, so it gets 0.02 + 0.585 + 0.04225 = 0.64725 from the
        // curve.
        EXPECT_NEAR(t.vi[1], 0.02 + 0.9 * 0.65 + 0.1 * 0.65 * 0.65, 1e-5);
        // B−V 5.4 takes the curve's value at the top of the fitted range: 0.02 + 1.8 + 0.4 = 2.22.
        EXPECT_NEAR(t.vi[6], 2.22, 1e-5); // B−V 5.4 beyond the fitted 0…2
        // B−V −0.6 takes the curve's value at 0, which is 0.02.
        EXPECT_NEAR(t.vi[7], 0.02, 1e-5); // B−V −0.6 below it
    }

    ClusterTable c = loadClusterTable(out / kClusterTableFile);
    // Rows without a distance or a diameter are left out; names lose only their padding.
    ASSERT_EQ(c.clusterName, (std::vector<std::string>{"Dias y-axis long n", "Centre Test", "Pole Test"}));
    // Diameters and distances are kept as the source gives them, and each position vector has the
    // distance as its length.
    EXPECT_EQ(c.clusterDiameter, (std::vector<float>{70, 6.5f, 120}));
    EXPECT_EQ(c.clusterDistance, (std::vector<float>{269, 1000, 133}));
    // Known directions: galactic longitude 90°, the galactic centre, the north galactic pole.
    expectVector(c.clusterPosition[0], 0, 269, 0, 269 * 0.01 * kDeg);
    // The tolerance is the arc of 0.01° at the cluster's distance, e.g. 1000 pc × 0.01° ≈ 0.17 pc,
    // so direction is checked to about 0.01°.
    expectVector(c.clusterPosition[1], 1000, 0, 0, 1000 * 0.01 * kDeg);
    // The north galactic pole lies along +z, so the whole 133 is in z.
    expectVector(c.clusterPosition[2], 0, 0, 133, 133 * 0.01 * kDeg);

    // Galaxies keep file order and their SG coordinates unchanged.
    GalaxyTable g = loadGalaxyTable(out / kGalaxyTableFile);
    EXPECT_EQ(g.galaxyName, (std::vector<std::string>{"NGC0224", "ESO056-115", "NGC4486"}));
    EXPECT_EQ(g.galaxyPosition[2], (Vector{-3.7195f, 16.2661f, -0.6844f}));
    // The empty size of ESO056-115 becomes 0 rather than failing the build.
    EXPECT_EQ(g.galaxySize, (std::vector<float>{40.87f, 0, 34.39f}));
}

// info reports table counts and every field of one star; wrong usage fails with a usage line.
TEST(CatalogBuilder, InfoPrintsCountsAndEveryFieldOfAStar) {
    fs::path sources = writeFixtureSources("info-sources");
    fs::path out = testsupport::tempDir("info-out");
    ASSERT_EQ(runTool("build --sources " + quoted(sources) + " --out " + quoted(out)).status, 0);

    ToolRun counts = runTool("info " + quoted(out));
    EXPECT_EQ(counts.status, 0);
    // The counts are taken after filtering: 8 stars, 3 of the 5 cluster rows, and 3 galaxies.
    EXPECT_EQ(counts.output, "stars: 8\nclusters: 3\ngalaxies: 3\n");

    ToolRun star = runTool("info --hip 45 " + quoted(out));
    EXPECT_EQ(star.status, 0);
    // The output order is fixed; ra and dec are the catalogue degrees, and catalogPosition is the
    // 50 pc vector.
    EXPECT_EQ(star.output,
              "hip: 45\nra: 0\ndec: 0\nvmag: 8\nparallax: 20\nparallaxError: 0\npmRA: 0\npmDEC: 0\n"
              "bv: 0\nvi: 0\nradialVelocity: 0\ntemperature: 6500\ncatalogPosition: 50 0 0\n"
              "catalogVelocity: 0 0 0\n");

    // An unknown HIP fails and names the number that was asked for.
    ToolRun unknown = runTool("info --hip 12345 " + quoted(out));
    EXPECT_NE(unknown.status, 0);
    EXPECT_TRUE(contains(unknown.output, "12345")) << unknown.output;

    // A folder without tables fails and names the star table path it looked for.
    ToolRun noTables = runTool("info " + quoted(sources));
    EXPECT_NE(noTables.status, 0);
    EXPECT_TRUE(contains(noTables.output, (sources / kStarTableFile).string())) << noTables.output;

    // The cases cover no command, an unknown command, a missing or non-numeric option value, and
    // an unknown option; each must print usage and fail.
    for (const char* bad :
         {"", "frobnicate", "info --hip", "info --hip twelve", "build --out", "build --colour x"}) {
        ToolRun run = runTool(bad);
        EXPECT_NE(run.status, 0) << bad;
        EXPECT_TRUE(contains(run.output, "usage:")) << bad << ": " << run.output;
    }
}

TEST(CatalogBuilder, MissingSourceFileIsNamedWithWhereToPutIt) {
    fs::path sources = writeFixtureSources("missing-sources");
    // Only the velocity file is taken away; the other sources stay valid.
    fs::remove(sources / "radial_velocities/pulkovo_III_252_table8.tsv");
    fs::path out = testsupport::tempDir("missing-out");
    // No --sources: the folder comes from the environment.
    ToolRun run = runTool("build --out " + quoted(out), "ASTERVANE_CATALOG_SOURCES=" + quoted(sources));

    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(contains(run.output, (sources / "radial_velocities/pulkovo_III_252_table8.tsv").string()))
        << run.output;
    EXPECT_TRUE(contains(run.output, "Put the source catalogues in " + sources.string())) << run.output;
    // The message mentions the variable, so the user can see how the folder was chosen.
    EXPECT_TRUE(contains(run.output, "ASTERVANE_CATALOG_SOURCES")) << run.output;
    // The star source does exist, so naming it would point the user at the wrong file.
    EXPECT_FALSE(contains(run.output, "hip_merged")) << "only the missing file is named: " << run.output;
    // No table is written when a source is missing.
    EXPECT_FALSE(fs::exists(out / kStarTableFile));
}

// Each case damages one file of a good source folder. The build must stop with the file (and
// line) named and write no table at all: never a table with impossible values inside.
TEST(CatalogBuilder, BadSourcesAreRefusedByFileAndLineAndNoTableIsWritten) {
    auto stars = [](const std::string& badRow) {
        return [=](const fs::path& f) {
            writeGzip(f, kStarHeader + std::string("1,0,0,9.1,3.5,,,,,,C\n") + badRow);
        };
    };
    auto velocities = [](const std::string& hip, const std::string& rv) {
        return [=](const fs::path& f) { writeText(f, kVelocityHeader + velocityRow(hip, rv)); };
    };
    auto text = [](const std::string& content) { return [=](const fs::path& f) { writeText(f, content); }; };
    // A valid row for the cases that need one before the damaged line.
    const std::string cluster = clusterLine("Melotte 22", "03 47 00", '+', "24 07 00", "120.0", "133");
    // " 3003" fills columns 56–60 of the distance field, so cutting this line at 58 stops inside
    // that field.
    const std::string farCluster = clusterLine("Far Away", "10 00 00", '-', "60 00 00", "3.0", " 3003");

    // file is relative to the sources folder, damage rewrites or cuts it, and expected is a part
    // that must appear in the output.
    struct Case {
        const char* name;
        const char* file;
        std::function<void(const fs::path&)> damage;
        std::string expected;
    };
    // Worked notes: 1e300 fits a double but not a float. A parallax of 1e-6 mas is 1e9 pc, times a
    // proper motion of 1e38 mas/yr. A gzip stream ends in an 8-byte checksum and length, so
    // cutting 12 bytes also removes compressed data.
    const Case cases[] = {
        {"not a number", "hipparcos/hip_merged.csv.gz", stars("2,0,0,bright,3.5,,,,,,C\n"),
         "hip_merged.csv.gz:3: column Vmag: 'bright' is not a number"},
        {"magnitude beyond single precision", "hipparcos/hip_merged.csv.gz",
         stars("2,0,0,1e300,3.5,,,,,,C\n"), "hip_merged.csv.gz:3: column Vmag: 1e300 is outside"},
        {"parallax too small to place the star", "hipparcos/hip_merged.csv.gz",
         stars("2,0,0,9.1,1e-300,,,,,,C\n"), "hip_merged.csv.gz:3: column Plx: 1e-300 mas is too small"},
        {"declination 500", "hipparcos/hip_merged.csv.gz", stars("2,0,500,9.1,3.5,,,,,,C\n"),
         "hip_merged.csv.gz:3: column DEdeg: 500 is outside -90 to 90"},
        {"negative parallax error", "hipparcos/hip_merged.csv.gz", stars("2,0,0,9.1,3.5,,,-1,,,C\n"),
         "hip_merged.csv.gz:3: column e_Plx"},
        {"motion too fast to store", "hipparcos/hip_merged.csv.gz", stars("2,0,0,9.1,1e-6,1e38,,,,,C\n"),
         "hip_merged.csv.gz:3: the star's space velocity is too large to store"},
        {"no stars", "hipparcos/hip_merged.csv.gz", [](const fs::path& f) { writeGzip(f, kStarHeader); },
         "hip_merged.csv.gz:1: no stars"},
        {"cut-off gzip", "hipparcos/hip_merged.csv.gz",
         [](const fs::path& f) { fs::resize_file(f, fs::file_size(f) - 12); },
         "hip_merged.csv.gz: the compressed file is damaged"},
        {"fractional HIP", "radial_velocities/pulkovo_III_252_table8.tsv", velocities("32349.9", "-5.5"),
         "pulkovo_III_252_table8.tsv:8: column HIP: '32349.9' is not a HIP number"},
        {"negative HIP", "radial_velocities/pulkovo_III_252_table8.tsv", velocities("-32349", "-5.5"),
         "pulkovo_III_252_table8.tsv:8: column HIP: '-32349' is not a HIP number"},
        {"HIP beyond any integer", "radial_velocities/pulkovo_III_252_table8.tsv", velocities("1e20", "-5.5"),
         "pulkovo_III_252_table8.tsv:8: column HIP: '1e20' is not a HIP number"},
        {"faster than light", "radial_velocities/pulkovo_III_252_table8.tsv", velocities("32349", "300000"),
         "pulkovo_III_252_table8.tsv:8: column RV: 300000 km/s is not below the speed of light"},
        {"no dashes line", "radial_velocities/pulkovo_III_252_table8.tsv", text("#\nHIP;RV\nkm/s\n1;2.0\n"),
         "pulkovo_III_252_table8.tsv:4"},
        {"cluster line cut at column 58", "open_clusters/daml02_clusters.txt",
         text(cluster + farCluster.substr(0, 58) + "\n" + cluster),
         "daml02_clusters.txt:2: the line has 58 characters"},
        {"cluster file cut short", "open_clusters/daml02_clusters.txt",
         text(cluster + farCluster.substr(0, 120)), "daml02_clusters.txt: the last line has no line end"},
        {"empty cluster file", "open_clusters/daml02_clusters.txt", text(""),
         "daml02_clusters.txt: the file is empty"},
        {"no cluster with a distance", "open_clusters/daml02_clusters.txt",
         text(clusterLine("Ruprecht 1", "06 36 20", '-', "14 09 00", "3.0", "")),
         "daml02_clusters.txt: no cluster has both a distance and a diameter"},
        {"cluster beyond the pole", "open_clusters/daml02_clusters.txt",
         text(cluster + clusterLine("Odd", "10 00 00", '+', "95 00 00", "3.0", "500")),
         "daml02_clusters.txt:2: column Dec"},
        {"cluster of zero distance", "open_clusters/daml02_clusters.txt",
         text(clusterLine("Odd", "10 00 00", '+', "15 00 00", "3.0", "0")),
         "daml02_clusters.txt:1: column Dist"},
        {"missing column", "galaxies/nearby_galaxies_sg.csv",
         text("name,SGX,SGY,SGZ\nNGC0224,0.7,-0.3,0.17\n"), "size_kpc"},
        {"no galaxies", "galaxies/nearby_galaxies_sg.csv", text("name,SGX,SGY,SGZ,size_kpc\n"),
         "nearby_galaxies_sg.csv:1: no galaxies"},
        {"negative galaxy size", "galaxies/nearby_galaxies_sg.csv",
         text("name,SGX,SGY,SGZ,size_kpc\nNGC0224,0.7,-0.3,0.17,-4\n"),
         "nearby_galaxies_sg.csv:2: column size_kpc"},
    };
    // Every case starts from a fresh source folder and a fresh output folder, so damage never
    // carries from one case to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path sources = writeFixtureSources("bad-sources");
        c.damage(sources / c.file);
        fs::path out = testsupport::tempDir("bad-out");
        ToolRun run = runTool("build --sources " + quoted(sources) + " --out " + quoted(out));
        EXPECT_NE(run.status, 0);
        EXPECT_TRUE(contains(run.output, c.expected)) << run.output;
        // An empty output folder shows that no table was left, whether complete, partial or
        // temporary.
        EXPECT_TRUE(fs::is_empty(out));
    }
}

// Writing is all or nothing: when one table cannot be replaced, the others keep their old
// content, nothing temporary is left behind, and the message gives the real reason.
TEST(CatalogBuilder, AFailedWriteKeepsTheOldTablesAndSaysWhy) {
    fs::path sources = writeFixtureSources("all-or-none-sources");
    fs::path out = testsupport::tempDir("all-or-none-out");
    // The first build produces the old tables to compare against.
    ASSERT_EQ(runTool("build --sources " + quoted(sources) + " --out " + quoted(out)).status, 0);
    StarTable before = loadStarTable(out / kStarTableFile);

    // A one-star source: if the star table were replaced, its HIP list would change.
    writeGzip(sources / "hipparcos/hip_merged.csv.gz",
              kStarHeader + std::string("7,10,20,6.5,12.5,,,,,,C\n"));
    fs::remove(out / kClusterTableFile);
    // A non-empty directory now stands where the cluster table goes, so replacing it fails with
    // "Is a directory".
    fs::create_directories(out / kClusterTableFile / "in the way");
    ToolRun run = runTool("build --sources " + quoted(sources) + " --out " + quoted(out));

    EXPECT_NE(run.status, 0);
    // Both the path and the system's reason must appear in the message.
    EXPECT_TRUE(contains(run.output, (out / kClusterTableFile).string() +
                                         ": cannot replace the table file (Is a directory)"))
        << run.output;
    // "Success" is the usual text for error code 0, so its absence shows the reason was not read
    // from a cleared error code.
    EXPECT_FALSE(contains(run.output, "Success")) << run.output;
    // The star table built without fault, yet keeps the old HIP list, because the tables are
    // replaced together or not at all.
    EXPECT_EQ(loadStarTable(out / kStarTableFile).hip, before.hip) << "the star table was replaced alone";
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(out))
        ++files;
    // Exactly three entries must remain: the old star table, the old galaxy table and the blocking
    // directory; anything more is a leftover.
    EXPECT_EQ(files, 3) << "temporary or backup files left behind";
}

// ---- the tables built from the real catalogues ----------------------------------------

namespace {

// Scans in order and returns the first match, or −1 when the HIP is absent.
int firstIndexOf(const StarTable& t, int32_t hip) {
    for (int i = 0; i < t.count; ++i)
        if (t.hip[i] == hip) return i;
    return -1;
}

// Returns an empty string when the file cannot be opened; gzread passes plain files through as
// they are.
std::string gunzip(const fs::path& file) {
    gzFile in = gzopen(file.c_str(), "rb");
    std::string text;
    char buf[1 << 16];
    // The loop stops at end of file or on a read error, both of which give n ≤ 0.
    for (int n; in && (n = gzread(in, buf, sizeof buf)) > 0;)
        text.append(buf, size_t(n));
    if (in) gzclose(in);
    return text;
}

} // namespace

// For Sirius (HIP 32349) in the real catalogues, the stored fields must equal the catalogue
// decimals, and its position and velocity must match a separate computation.
TEST(BuiltTables, SiriusHasItsCatalogueValuesAndDerivedMotion) {
    ASTERVANE_REQUIRE_TABLES();
    const StarTable& t = testsupport::builtStars();
    int i = firstIndexOf(t, 32349);
    ASSERT_GE(i, 0);
    // Exact equality holds because each value is the float nearest the catalogue's decimal, with
    // no arithmetic applied.
    EXPECT_EQ(t.vmag[i], -1.44f);
    EXPECT_EQ(t.parallax[i], 379.21f);
    EXPECT_EQ(t.radialVelocity[i], -5.5f);
    EXPECT_EQ(t.pmRA[i], -546.01f);
    EXPECT_EQ(t.pmDEC[i], -1223.08f);
    EXPECT_EQ(t.bv[i], 0.009f);
    EXPECT_EQ(t.vi[i], -0.02f);

    // Independently: the position from RA/Dec/parallax, and the velocity as the change of that
    // position over one year with the proper motion and the radial velocity applied.
    double d = 1000.0 / t.parallax[i], a = t.ra[i] * kDeg, dec = t.dec[i] * kDeg;
    // at converts RA, Dec and distance to Cartesian coordinates, with x toward RA 0 and z toward
    // the celestial pole.
    auto at = [&](double alpha, double delta, double dist) {
        return std::array<double, 3>{dist * std::cos(delta) * std::cos(alpha),
                                     dist * std::cos(delta) * std::sin(alpha), dist * std::sin(delta)};
    };
    auto p0 = at(a, dec, d);
    expectVector(t.catalogPosition[i], p0[0], p0[1], p0[2], 1e-5);
    // 1000 / 379.21 mas ≈ 2.637 pc.
    EXPECT_NEAR(std::sqrt(p0[0] * p0[0] + p0[1] * p0[1] + p0[2] * p0[2]), 2.637, 5e-4);
    // One milliarcsecond, expressed in radians.
    double masPerYear = kDeg / 3.6e6;
    // Seconds in a 365.25-day year divided by km per parsec: 31,557,600 / 3.0857e13 ≈ 1.0227e-6,
    // the factor used in the fixture test.
    double kmPerSecond = 365.25 * 86400 / 3.0857e13; // pc per year
    // pmRA is motion across the sky, so the change in RA is pmRA / cos Dec; the radial velocity
    // changes the distance.
    auto p1 = at(a + t.pmRA[i] * masPerYear / std::cos(dec), dec + t.pmDEC[i] * masPerYear,
                 d + t.radialVelocity[i] * kmPerSecond);
    // One year of motion is taken as a difference of positions; 1e-9 pc covers the small gap
    // between that and a straight-line velocity.
    expectVector(t.catalogVelocity[i], p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2], 1e-9);

    // Without a folder, info reads the tables from its default place, and Sirius must be found
    // there too.
    ToolRun info = runTool("info --hip 32349");
    EXPECT_EQ(info.status, 0);
    // The line ends around each expected line anchor it, so only a key with exactly that name and
    // value matches.
    for (const char* line :
         {"hip: 32349\n", "\nvmag: -1.44\n", "\nparallax: 379.21\n", "\nradialVelocity: -5.5\n"})
        EXPECT_TRUE(contains(info.output, line)) << info.output;
}

// The Pleiades (Melotte 22) must sit at their known distance and galactic longitude and latitude.
TEST(BuiltTables, PleiadesSitInTheirKnownGalacticDirection) {
    ASTERVANE_REQUIRE_TABLES();
    ClusterTable c = loadClusterTable(testsupport::binDir() / kClusterTableFile);
    auto it = std::find(c.clusterName.begin(), c.clusterName.end(), "Melotte 22");
    ASSERT_NE(it, c.clusterName.end());
    Vector p = c.clusterPosition[it - c.clusterName.begin()];
    // The length is computed in double from the float components.
    double r = std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z);
    EXPECT_NEAR(r, 133, 0.01);
    // Longitude comes from atan2(y, x) and latitude from asin(z / r), both in degrees.
    EXPECT_NEAR(std::atan2(p.y, p.x) / kDeg, 166.57, 0.05);
    EXPECT_NEAR(std::asin(p.z / r) / kDeg, -23.52, 0.05);
    EXPECT_EQ(c.clusterDiameter[it - c.clusterName.begin()], 120.0f);
}

// The built counts must equal the source rows counted by the builder's own rules: every star row,
// clusters with both a distance and a diameter, and non-empty galaxy lines.
TEST(BuiltTables, CountsFollowTheSourceRows) {
    ASTERVANE_REQUIRE_TABLES();
    fs::path sources = testsupport::catalogSources();
    // Each source is plain or compressed; gzread reads both.
    auto read = [&](const char* relative) {
        // A source may be plain or compressed; a missing one fails the check and counts as empty.
        auto file = catalog::builder::findSourceFile(sources, relative);
        EXPECT_TRUE(file) << relative;
        return file ? gunzip(*file) : std::string();
    };

    std::string stars = read("hipparcos/hip_merged.csv.gz");
    // Each row ends with a line end, and the header line is subtracted.
    int starRows = int(std::count(stars.begin(), stars.end(), '\n')) - 1; // minus the header

    int clusterRows = 0, galaxyRows = -1; // the galaxy list has a header
    std::istringstream clusters(read("open_clusters/daml02_clusters.txt"));
    for (std::string line; std::getline(clusters, line);) {
        // substr(45, 7) is bytes 46–52 (the diameter) and substr(55, 5) is bytes 56–60 (the
        // distance), the same columns the fixture lines use. A row counts only if both fields hold
        // something non-blank.
        bool diameter = line.substr(45, 7).find_first_not_of(' ') != std::string::npos;
        bool distance = line.substr(55, 5).find_first_not_of(' ') != std::string::npos;
        clusterRows += diameter && distance;
    }
    std::istringstream galaxies(read("galaxies/nearby_galaxies_sg.csv"));
    // Blank lines, such as a trailing one, are not counted.
    for (std::string line; std::getline(galaxies, line);)
        galaxyRows += !line.empty();

    EXPECT_EQ(testsupport::builtStars().count, starRows);
    ToolRun info = runTool("info");
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.output, "stars: " + std::to_string(starRows) +
                               "\nclusters: " + std::to_string(clusterRows) +
                               "\ngalaxies: " + std::to_string(galaxyRows) + "\n");
}

TEST(BuiltTables, EveryStarFollowsTheTableRules) {
    ASTERVANE_REQUIRE_TABLES();
    const StarTable& t = testsupport::builtStars();
    int unordered = 0, badTemperature = 0, badPosition = 0, movingWithoutParallax = 0;
    for (int i = 0; i < t.count; ++i) {
        // RA must never decrease from one star to the next.
        if (i > 0 && t.ra[i] < t.ra[i - 1]) ++unordered;
        // The test is written as a negation, so a NaN temperature also counts as bad.
        if (!(t.temperature[i] >= 2100 && t.temperature[i] <= 23300)) ++badTemperature;
        Vector p = t.catalogPosition[i];
        double r = std::sqrt(double(p.x) * p.x + double(p.y) * p.y + double(p.z) * p.z);
        // Stars with zero or negative parallax sit at 100,000 pc.
        double expected = t.parallax[i] > 0 ? 1000.0 / t.parallax[i] : 100000.0;
        // A relative tolerance of 1e-5 allows for float rounding in the stored components.
        if (std::abs(r - expected) > 1e-5 * expected) ++badPosition;
        // A star without a positive parallax must have an all-zero velocity.
        if (t.parallax[i] <= 0 && !(t.catalogVelocity[i] == Vector{})) ++movingWithoutParallax;
    }
    EXPECT_EQ(unordered, 0);
    EXPECT_EQ(badTemperature, 0);
    EXPECT_EQ(badPosition, 0);
    EXPECT_EQ(movingWithoutParallax, 0);
}
