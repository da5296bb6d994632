// SPDX-License-Identifier: GPL-3.0-or-later
// The default sky: reading the published figures and star names, building default.avl and
// default.avn from them, and the files the build put beside the programs.
#include "CatalogueLookup.h"
#include "DefaultFiles.h"
#include "HippConste.h"
#include "SourceText.h"
#include "StarNameList.h"
#include "TestSupport.h"
#include "TextFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace defaults;

namespace {

std::vector<std::vector<int32_t>> hipLines(const HippConste::Constellation& c) {
    // The lines are reduced to their HIP numbers so whole figures compare with one EXPECT_EQ.
    std::vector<std::vector<int32_t>> out;
    for (const auto& l : c.lines)
        out.push_back(l.hipNumbers);
    return out;
}

// Angle between two directions, degrees.
double separation(double ra1, double dec1, double ra2, double dec2) {
    const double r = M_PI / 180;
    // Spherical law of cosines. For example, separation(0, 0, 90, 0) gives cos 90° = 0 and so 90
    // degrees.
    const double c = std::sin(dec1 * r) * std::sin(dec2 * r) +
                     std::cos(dec1 * r) * std::cos(dec2 * r) * std::cos((ra1 - ra2) * r);
    // Rounding can push c slightly past ±1, where acos would give NaN; the clamp keeps identical
    // directions at 0.
    return std::acos(std::clamp(c, -1.0, 1.0)) / r;
}

} // namespace

TEST(DefaultSources, ReadsFiguresAndNamedStars) {
    // Lines starting with '#' and blank lines are skipped, "* Name" opens a figure, and each
    // bracketed list is one polyline. "20*" reads as 20, and Mensa, having only a comment, ends
    // with no polylines.
    const auto figures = parseFigures("figures.dat", "# comment\n\n* Orion\n\n[\"10\", \"20*\",\"30\"]\n"
                                                     "[\"40\"]\n* Mensa\n\n# No stick figure\n");
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_EQ(figures[0].name, "Orion");
    EXPECT_EQ(figures[0].polylines, (std::vector<std::vector<int32_t>>{{10, 20, 30}, {40}}));
    EXPECT_TRUE(figures[1].polylines.empty());
    // A polyline entry that is not a number makes the whole parse throw.
    EXPECT_THROW(parseFigures("bad.dat", "* Orion\n[\"10\", \"x\"]\n"), catalog::builder::SourceError);

    // The header row starts with '#'. Absolutno's HIP column is "_", so only Rigil Kentaurus is
    // kept, with magnitude -0.01 taken from the mag column.
    const auto named = parseNamedStars("names.txt", "#Name/ASCII       Name/Diacritics   Designation  ID    "
                                                    "ID    Con #    WDS_J       mag  bnd  HIP     HD\n"
                                                    "Rigil Kentaurus   Rigil Kentaurus   HR 5459      alf   "
                                                    "α     Cen A    14396-6050 -0.01  V  71683 128620 "
                                                    "219.902066 -60.833975 2016-11-06 * \n"
                                                    "Absolutno         Absolutno         XO-5         _     "
                                                    "_     Lyn _    _          11.95  G      _      _ "
                                                    "116.716506  39.094572 2019-12-17 \n");
    ASSERT_EQ(named.size(), 1u) << "names without a HIP number are left out";
    EXPECT_EQ(named[0].name, "Rigil Kentaurus");
    EXPECT_EQ(named[0].hip, 71683);
    EXPECT_FLOAT_EQ(named[0].magnitude, -0.01f);
}

TEST(DefaultFiles, BuildsConstellationsAndNamesFromTheSources) {
    auto stars = testsupport::fixtureTable({{10, 80, 0, 100},
                                            {20, 90, 10, 100},
                                            {30, 100, 0, 100},
                                            {40, 200, -5, 100},
                                            {50, 202, -5, 100},
                                            {60, 210, -5, 100}});
    // 77777 is not in the table, so Orion's first line splits into {10} and {20, 30}; single
    // points are dropped, so {10} and {40} vanish. SerpensA and SerpensB are merged under one
    // Japanese name, with their lines in order.
    const std::vector<Figure> figures = {
        {"Orion", {{10, 77777, 20, 30}, {40}}}, // an unknown star splits its line; one point is no line
        {"SerpensA", {{40, 50, 60}}},           // two parts, one constellation
        {"SerpensB", {{10, 20}}},
        {"Mensa", {}}, // no figure
    };
    std::vector<std::string> warnings;
    HippConste sky(stars);
    sky.readText(defaultConstellationText(stars, figures, warnings));
    ASSERT_EQ(sky.constellations.size(), 3u);
    const auto &orion = sky.constellations[0], &serpens = sky.constellations[1],
               &mensa = sky.constellations[2];
    EXPECT_EQ(orion.name, "オリオン座");
    EXPECT_EQ(hipLines(orion), (std::vector<std::vector<int32_t>>{{20, 30}}));
    EXPECT_EQ(orion.color, sky.defaultColor);
    EXPECT_FLOAT_EQ(orion.epoch, 1991.25f);
    EXPECT_EQ(serpens.name, "へび座");
    EXPECT_EQ(hipLines(serpens), (std::vector<std::vector<int32_t>>{{40, 50, 60}, {10, 20}}));
    // Stars 40, 50 and 60 lie at RA 200, 202 and 210 with Dec -5, which averages to about (204,
    // -5).
    EXPECT_LT(separation(serpens.ra, serpens.dec, 204, -5), 0.5) << "label at the larger part's centre";
    // Stars 20 at (90, 10) and 30 at (100, 0), the only ones still drawn, have their midpoint near
    // (95, 5).
    EXPECT_LT(separation(orion.ra, orion.dec, 95, 5), 0.5); // centre of its three stars
    EXPECT_EQ(mensa.name, "テーブルさん座");
    EXPECT_TRUE(mensa.lines.empty());
    // The single warning across all four figures is expected to come from the unknown star 77777.
    EXPECT_EQ(warnings.size(), 1u);
    // A figure name with no Japanese counterpart makes the build throw rather than emit a nameless
    // constellation.
    EXPECT_THROW(defaultConstellationText(stars, {{"Atlantis", {{10, 20}}}}, warnings), std::runtime_error);

    const std::vector<NamedStar> named = {
        {"Vega", 20, 0.03f}, {"Sirius", 10, -1.45f}, {"Nowhere", 77777, -2}, {"Unnamed in Japanese", 30, 5}};
    warnings.clear();
    // The Sun is written first as "太陽:0". Nowhere (77777) is missing from the table and star 30
    // gets no line, so only two names come out; demanding three throws.
    EXPECT_EQ(defaultStarNameLines(*stars, named, warnings, 2),
              (std::vector<std::string>{"太陽:0", "シリウス:10", "ベガ:20"}));
    EXPECT_EQ(warnings.size(), 1u) << "the star the table lacks";
    EXPECT_THROW(defaultStarNameLines(*stars, named, warnings, 3), std::runtime_error);
}

TEST(DefaultFiles, TheBuiltSkyHasEveryConstellationAndTheBrightStarsNamed) {
    ASTERVANE_REQUIRE_TABLES();
    const auto avl = textfiles::readText(testsupport::binDir() / kConstellationFile);
    const auto avn = textfiles::readText(testsupport::binDir() / kStarNameFile);
    ASSERT_TRUE(avl && avn) << "default.avl and default.avn are built beside the programs";
    HippConste sky(testsupport::builtStarTable());

    // Every HIP number of the file is a star of the table, so nothing is left out on reading.
    size_t hipRows = 0, points = 0;
    bool inHip = false;
    // Rows between a line containing "HIP:" and the closing "}" are counted as points, except "-1"
    // rows.
    for (const std::string& line : splitListLines(*avl)) {
        if (line.find("HIP:") != std::string::npos)
            inHip = true;
        else if (line == "}")
            inHip = false;
        else if (inHip && line != "-1") {
            ++hipRows;
            // substr(2) drops the row's first two characters before the HIP number is read.
            EXPECT_GE(catalogueIndexOf(sky, leadingHipNumber(line.substr(2))), 0) << line;
        }
    }
    sky.readText(*avl);
    ASSERT_EQ(sky.constellations.size(), 88u);
    std::set<std::string> names;
    for (const auto& c : sky.constellations) {
        names.insert(c.name);
        // "座" takes 3 bytes in UTF-8, so the last three bytes are its last character.
        EXPECT_EQ(c.name.substr(c.name.size() - 3), "座");
        EXPECT_FLOAT_EQ(c.epoch, 1991.25f);
        for (const auto& l : c.lines)
            points += l.pointCount();
    }
    EXPECT_EQ(names.size(), 88u);
    // Equal counts mean reading the file dropped no HIP row.
    EXPECT_EQ(points, hipRows);
    const auto orion = std::find_if(sky.constellations.begin(), sky.constellations.end(),
                                    [](const auto& c) { return c.name == "オリオン座"; });
    ASSERT_NE(orion, sky.constellations.end());
    EXPECT_LT(separation(orion->ra, orion->dec, 83.8, 2), 8) << "Orion's name stands among its stars";

    const auto lines = splitListLines(*avn);
    ASSERT_GT(lines.size(), kRequiredStarNames);
    EXPECT_EQ(lines[0], "太陽:0");
    std::set<int32_t> named;
    for (const std::string& line : lines) {
        const int32_t hip = leadingHipNumber(listLineNumber(line));
        EXPECT_FALSE(listLineName(line).empty()) << line;
        EXPECT_GE(catalogueIndexOf(sky, hip), 0) << line;
        named.insert(hip);
    }
    // The 150 brightest named stars of the IAU list that the table holds all have names.
    const auto sources = testsupport::catalogSources();
    auto stars = parseNamedStars(kStarNameSource, readSource(sources, kStarNameSource));
    // Brightest first, since smaller magnitudes are brighter; stable_sort keeps file order among
    // equal magnitudes.
    std::stable_sort(stars.begin(), stars.end(), [](auto& a, auto& b) { return a.magnitude < b.magnitude; });
    size_t checked = 0;
    for (const NamedStar& s : stars) {
        if (checked == kRequiredStarNames) break;
        // Stars the table lacks are skipped without counting, so exactly kRequiredStarNames stars
        // the table holds get checked, assuming enough exist.
        if (catalogueIndexOf(sky, s.hip) < 0) continue;
        ++checked;
        EXPECT_TRUE(named.count(s.hip)) << s.name;
    }
}
