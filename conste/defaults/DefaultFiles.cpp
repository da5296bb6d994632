// SPDX-License-Identifier: GPL-3.0-or-later
#include "DefaultFiles.h"

#include "CatalogueLookup.h"
#include "HippConste.h"
#include "JapaneseNames.h"
#include "TextFiles.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <stdexcept>
#include <unordered_set>

namespace defaults {

namespace {

// The direction of the mean of the stars' unit vectors, degrees.
std::pair<float, float> centreOf(const HippData& sky, const std::set<int>& indices) {
    // Averaging unit vectors instead of angles keeps a figure that crosses RA 0 together. Stars at
    // RA 350 and 10 on the equator sum to x = 2·cos 10°, y = 0, giving RA 0 rather than 180.
    double x = 0, y = 0, z = 0;
    for (const int i : indices) {
        const double ra = sky.ra[i] * M_PI / 180, dec = sky.dec[i] * M_PI / 180;
        x += std::cos(dec) * std::cos(ra);
        y += std::cos(dec) * std::sin(ra);
        z += std::sin(dec);
    }
    double ra = std::atan2(y, x) * 180 / M_PI;
    // atan2 gives -180 to 180; this moves RA into 0 to 360.
    if (ra < 0) ra += 360;
    return {float(ra), float(std::atan2(z, std::hypot(x, y)) * 180 / M_PI)};
}

// Enters one polyline; a star the table lacks ends the line there.
void enterPolyline(HippConste& sky, const Figure& figure, const std::vector<int32_t>& hips,
                   std::set<int>& stars, std::vector<std::string>& warnings) {
    // A line of one point draws nothing; only drawn stars place the label.
    std::set<int> pending;
    // Ends the current line only when it has two or more points, and only then counts its stars
    // toward the label; a shorter piece is dropped.
    auto close = [&] {
        if (sky.currentLine.pointCount() >= 2) {
            sky.endLine();
            stars.insert(pending.begin(), pending.end());
        }
        sky.currentLine.clear();
        pending.clear();
    };
    for (const int32_t hip : hips) {
        const int i = catalogueIndexOf(sky, hip);
        // A missing star splits the polyline: A B X C D becomes the lines A–B and C–D, and A X B
        // draws nothing.
        if (i < 0) {
            warnings.push_back("HIP " + std::to_string(hip) + " of " + figure.name +
                               " is not in the star table: left out");
            close();
            continue;
        }
        sky.addStar(hip);
        pending.insert(i);
    }
    close();
}

std::string japaneseNameOf(const Figure& figure) {
    const std::string_view name = japaneseConstellationName(figure.name);
    if (name.empty())
        throw std::runtime_error("no Japanese name for the constellation figure " + figure.name);
    return std::string(name);
}

} // namespace

std::string defaultConstellationText(std::shared_ptr<const catalog::StarTable> stars,
                                     const std::vector<Figure>& figures, std::vector<std::string>& warnings) {
    HippConste sky(std::move(stars));
    std::vector<std::string> order; // Japanese names in the order of their first figure
    // Unique Japanese names in first-seen order; figures sharing a name are entered together as
    // one constellation. A figure without a Japanese name throws here, before anything is built.
    for (const Figure& f : figures)
        if (std::find(order.begin(), order.end(), japaneseNameOf(f)) == order.end())
            order.push_back(japaneseNameOf(f));
    for (const std::string& name : order) {
        std::set<int> largest;
        std::optional<std::pair<float, float>> direction;
        for (const Figure& f : figures) {
            if (japaneseNameOf(f) != name) continue;
            std::set<int> part;
            for (const auto& polyline : f.polylines)
                enterPolyline(sky, f, polyline, part, warnings);
            // The part with the most drawn stars places the label; on a tie, the earlier figure
            // keeps it.
            if (part.size() > largest.size()) largest = std::move(part);
            // Taken from the first figure of the name that has one, and used only when no part has
            // drawn stars.
            if (!direction) direction = labelDirectionWithoutFigure(f.name);
        }
        if (!largest.empty()) direction = centreOf(sky, largest);
        if (!direction)
            throw std::runtime_error("the constellation " + name + " has no stars and no label direction");
        HippConste::Constellation& c = sky.currentConste;
        c.name = name;
        std::tie(c.ra, c.dec) = *direction;
        if (c.lines.empty()) {
            // Listed with its name even without lines, so that all 88 are there.
            c.color = sky.defaultColor;
            sky.constellations.push_back(c);
            c.reset();
        }
        sky.finishConstellation(); // default colour, catalogue epoch
    }
    return sky.writeText();
}

std::vector<std::string> defaultStarNameLines(const catalog::StarTable& stars, std::vector<NamedStar> named,
                                              std::vector<std::string>& warnings, size_t required) {
    // Only the first count entries of the HIP column belong to the table.
    const std::unordered_set<int32_t> inTable(stars.hip.begin(), stars.hip.begin() + stars.count);
    // Brightest first (smaller magnitude); stable, so equal magnitudes keep the source order.
    std::stable_sort(named.begin(), named.end(),
                     [](const NamedStar& a, const NamedStar& b) { return a.magnitude < b.magnitude; });
    std::vector<std::pair<std::string, int32_t>> entries;
    std::unordered_set<int32_t> done;
    std::string missing;
    size_t rank = 0;
    for (const NamedStar& star : named) {
        if (!inTable.count(star.hip)) {
            warnings.push_back(star.name + " (HIP " + std::to_string(star.hip) +
                               ") is not in the star table: left out");
            continue;
        }
        // Rank counts only stars in the table, so a left-out star does not use up a required
        // place. With required 150, the 150 brightest stars in the table must all have Japanese
        // names.
        const bool mustHave = rank++ < required;
        const std::string_view japanese = japaneseStarName(star.name);
        if (japanese.empty()) {
            // Missing names are gathered so that one exception lists them all; stars past the
            // required rank are just skipped.
            if (mustHave) missing += " " + star.name;
            continue;
        }
        // A second name for the same HIP is dropped; the one met first stays.
        if (done.insert(star.hip).second) entries.emplace_back(std::string(japanese), star.hip);
    }
    if (!missing.empty())
        throw std::runtime_error("no Japanese name for these of the " + std::to_string(required) +
                                 " brightest named stars:" + missing);
    // Sorted by the name's bytes, then by HIP, so the output does not depend on the source order.
    std::sort(entries.begin(), entries.end());
    std::vector<std::string> lines{std::string(kSunName) + ":0"};
    for (const auto& [name, hip] : entries)
        lines.push_back(name + ":" + std::to_string(hip));
    return lines;
}

namespace {

// The files are saved as the program saves its own: CR LF line ends.
std::string withCrLf(const std::string& text) {
    std::string out;
    for (const char c : text) {
        // Each LF gets a CR before it: "a", LF, "b" becomes "a", CR, LF, "b".
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::string reason;
    // The path goes before the reason so the message says which file failed; the old file stays as
    // it was.
    if (!textfiles::writeAtomically(path, withCrLf(text), &reason))
        throw std::runtime_error(path.string() + ": " + reason);
}

} // namespace

int runDefaultsTool(const std::vector<std::string>& args, const std::filesystem::path& defaultSources,
                    std::ostream& out, std::ostream& err) {
    std::filesystem::path sources = defaultSources, starTable, outDir;
    // Options are read in name–value pairs; the first unknown name stops the reading, and the rest
    // is left unread.
    for (size_t k = 0; k + 1 < args.size(); k += 2) {
        if (args[k] == "--sources")
            sources = args[k + 1];
        else if (args[k] == "--stars")
            starTable = args[k + 1];
        else if (args[k] == "--out")
            outDir = args[k + 1];
        else
            break;
    }
    // An odd count catches a name without its value; --stars and --out have no default, while
    // --sources does.
    if (args.size() % 2 != 0 || starTable.empty() || outDir.empty()) {
        err << "usage: astervane-defaults [--sources DIR] --stars FILE --out DIR\n";
        return 2;
    }
    // Everything is read and built before the first write, so bad sources or a missing Japanese
    // name leave the output folder unchanged.
    try {
        auto stars = std::make_shared<catalog::StarTable>(catalog::loadStarTable(starTable));
        std::vector<std::string> warnings;
        const auto figures = parseFigures(sources / kFigureSource, readSource(sources, kFigureSource));
        const std::string constellations = defaultConstellationText(stars, figures, warnings);
        const auto named = parseNamedStars(sources / kStarNameSource, readSource(sources, kStarNameSource));
        const auto names = defaultStarNameLines(*stars, named, warnings);
        // Warnings are reported but do not change the exit status.
        for (const std::string& w : warnings)
            err << "astervane-defaults: " << w << "\n";
        writeFile(outDir / kConstellationFile, constellations);
        std::string nameText;
        for (const std::string& line : names)
            nameText += line + "\n";
        // Written after the constellation file, so a failure here leaves a new default.avl beside
        // the old default.avn.
        writeFile(outDir / kStarNameFile, nameText);
        out << kConstellationFile << ", " << kStarNameFile << ": " << names.size() << " star names\n";
        return 0;
    } catch (const std::exception& e) {
        err << "astervane-defaults: " << e.what() << "\n";
        return 1;
    }
}

} // namespace defaults
