// SPDX-License-Identifier: GPL-3.0-or-later
#include "DeepSkySource.h"

#include "Galactic.h"
#include "SourceText.h"

#include <cmath>
#include <numbers>

namespace catalog::builder {

namespace {

// A cluster line must reach the last byte of the distance field; a shorter one was cut and
// would turn, say, 3003 pc into 30 pc.
constexpr size_t kClusterBytesRead = 60;
// An apparent diameter of half the sky or more has no linear radius.
constexpr double kLargestDiameter = 10800;

// A fixed-width field by its 1-based inclusive byte range.
std::string_view columnBytes(std::string_view line, size_t first, size_t last) {
    if (line.size() < first) return {};
    return line.substr(first - 1, last - first + 1);
}

// Three numbers "h m s" or "d m s" as one value in hours or degrees; the first is at most
// `maxWhole`, minutes and seconds at most 60 (the catalogue rounds to "-26 60 00" here and
// there, which is -27°).
double sexagesimal(const LineReader& lines, std::string_view line, size_t first, const char* column,
                   double maxWhole) {
    double a = lines.number(columnBytes(line, first, first + 1), column, 0, maxWhole);
    double b = lines.number(columnBytes(line, first + 3, first + 4), column, 0, 60);
    double c = lines.number(columnBytes(line, first + 6, first + 7), column, 0, 60);
    return a + b / 60.0 + c / 3600.0;
}

} // namespace

ClusterTable readClusters(const std::filesystem::path& file, int& skipped) {
    std::string text = readSourceFile(file);
    LineReader lines(file, text);
    ClusterTable t;
    skipped = 0;
    std::string_view line;
    while (lines.next(line)) {
        if (trim(line).empty()) continue;
        if (line.size() < kClusterBytesRead)
            lines.fail("the line has " + std::to_string(line.size()) + " characters; a cluster line holds " +
                       std::to_string(kClusterBytesRead) + " or more (name, position, diameter, distance)");
        // Diameter in bytes 46-52 (arc minutes), distance in 56-60 (parsecs).
        auto diameter = lines.optionalNumber(columnBytes(line, 46, 52), "Diam", 0, kLargestDiameter);
        auto distance = lines.optionalNumber(columnBytes(line, 56, 60), "Dist", 0);
        if (!diameter || !distance) {
            ++skipped;
            continue;
        }
        if (*diameter <= 0 || *diameter >= kLargestDiameter)
            lines.fail("column Diam: no cluster is that wide");
        if (*distance <= 0) lines.fail("column Dist: a cluster's distance is more than 0");
        // RA h m s in bytes 19-26, Dec sign in 29 and d m s in 30-37, J2000.
        double ra = sexagesimal(lines, line, 19, "RA", 23) * 15.0;
        double dec = sexagesimal(lines, line, 30, "Dec", 90);
        if (dec > 90) lines.fail("column Dec: beyond the pole");
        std::string_view sign = columnBytes(line, 29, 29);
        if (sign == "-")
            dec = -dec;
        else if (sign != "+" && sign != " ")
            lines.fail("column Dec: bad sign '" + std::string(sign) + "'");

        double a = ra * std::numbers::pi / 180.0, d = dec * std::numbers::pi / 180.0;
        double e[3] = {*distance * std::cos(d) * std::cos(a), *distance * std::cos(d) * std::sin(a),
                       *distance * std::sin(d)};
        const auto& R = galacticAxes::R;
        t.clusterPosition.push_back({float(R[0][0] * e[0] + R[0][1] * e[1] + R[0][2] * e[2]),
                                     float(R[1][0] * e[0] + R[1][1] * e[1] + R[1][2] * e[2]),
                                     float(R[2][0] * e[0] + R[2][1] * e[1] + R[2][2] * e[2])});
        t.clusterDiameter.push_back(float(*diameter));
        t.clusterDistance.push_back(float(*distance));
        // The designation is bytes 1-18; labels want it without the padding.
        std::string_view name = columnBytes(line, 1, 18);
        t.clusterName.emplace_back(name.substr(0, name.find_last_not_of(' ') + 1));
    }
    if (lines.lineNumber() == 0) throw SourceError(file.string() + ": the file is empty");
    if (t.count() == 0)
        throw SourceError(file.string() + ": no cluster has both a distance and a diameter (" +
                          std::to_string(skipped) + " rows without)");
    return t;
}

GalaxyTable readGalaxies(const std::filesystem::path& file) {
    std::string text = readSourceFile(file);
    LineReader lines(file, text);
    std::string_view line;
    if (!lines.next(line)) throw SourceError(file.string() + ": the file is empty");
    Columns columns(lines, line, ',');
    const size_t name = columns["name"], x = columns["SGX"], y = columns["SGY"], z = columns["SGZ"],
                 size = columns["size_kpc"];
    GalaxyTable t;
    std::vector<std::string_view> f;
    while (columns.nextRow(lines, f)) {
        if (trim(f[name]).empty()) lines.fail("column name is empty");
        t.galaxyName.emplace_back(trim(f[name]));
        t.galaxyPosition.push_back({float(lines.number(f[x], "SGX")), float(lines.number(f[y], "SGY")),
                                    float(lines.number(f[z], "SGZ"))});
        t.galaxySize.push_back(
            float(lines.optionalNumber(f[size], "size_kpc", 0).value_or(0.0))); // blank: unknown
    }
    if (t.count() == 0) lines.fail("no galaxies: the file has a header and no rows");
    return t;
}

} // namespace catalog::builder
