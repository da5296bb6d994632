// SPDX-License-Identifier: GPL-3.0-or-later
#include "StarSource.h"

#include "SourceText.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <unordered_map>

namespace catalog::builder {

namespace {

// A star without a usable parallax is placed this far out in its catalogue direction.
constexpr double kNoParallaxDistance = 100000.0;
constexpr double kMasToRadians = 1.0 / (1000.0 * 206264.806);
constexpr double kKmPerSecondInParsecsPerYear = 1.0227e-6;
constexpr double kDegree = std::numbers::pi / 180.0;

// Colour temperature from B−V after Ballesteros (2012), "New insights into black bodies",
// EPL 97, 34008: T = 4600 K · (1/(0.92(B−V) + 1.7) + 1/(0.92(B−V) + 0.62)). It treats the
// star as a black body, which is how stars are coloured. Clamped to 2,100…23,300 K, the
// range the star colours are made for: the reddest catalogue stars (B−V up to about 5.5)
// would otherwise fall below 1,500 K, and the second term diverges at B−V ≈ −0.67, bluer
// than any star, so everything near that goes to the hot end.
constexpr float kMinTemperature = 2100.0f;
constexpr float kMaxTemperature = 23300.0f;

float temperatureFromBv(double bv) {
    double x = 0.92 * bv;
    if (x + 0.62 <= 0.0) return kMaxTemperature;
    double t = 4600.0 * (1.0 / (x + 1.7) + 1.0 / (x + 0.62));
    return float(std::clamp(t, double(kMinTemperature), double(kMaxTemperature)));
}

// A positive parallax below this (1 Gpc) is no measurement of any star; it would also put
// the star where single-precision positions and their squares overflow.
constexpr double kSmallestParallax = 1e-6;
// Nothing moves along the line of sight at the speed of light or faster.
constexpr double kSpeedOfLight = 299792.458;
// Nothing is brighter than the Sun (−26.7) or seen fainter than about 35; colour indices of
// real stars lie within a few magnitudes of 0.
constexpr double kBrightestV = -30, kFaintestV = 40;
constexpr double kColourIndexLimit = 20;

// One row of the merged Hipparcos file, in double precision until the table is written.
struct StarRow {
    int line; // in the file, for messages about values derived from the row
    int32_t hip;
    double ra, dec, vmag, parallax, parallaxError, pmRA, pmDEC;
    std::optional<double> bv, vi;
};

std::vector<StarRow> readStarRows(const std::filesystem::path& file) {
    std::string text = readSourceFile(file);
    LineReader lines(file, text);
    std::string_view line;
    if (!lines.next(line)) throw SourceError(file.string() + ": the file is empty");
    Columns columns(lines, line, ',');
    const size_t hip = columns["HIP"], ra = columns["RAdeg"], dec = columns["DEdeg"], vmag = columns["Vmag"],
                 plx = columns["Plx"], pmRA = columns["pmRA"], pmDE = columns["pmDE"],
                 ePlx = columns["e_Plx"], bv = columns["BV"], vi = columns["VI"];

    std::vector<StarRow> rows;
    rows.reserve(std::count(text.begin(), text.end(), '\n'));
    std::vector<std::string_view> f;
    while (columns.nextRow(lines, f)) {
        StarRow r;
        r.line = lines.lineNumber();
        r.hip = lines.hipNumber(f[hip], "HIP");
        r.ra = lines.number(f[ra], "RAdeg", 0, 360);
        r.dec = lines.number(f[dec], "DEdeg", -90, 90);
        r.vmag = lines.number(f[vmag], "Vmag", kBrightestV, kFaintestV);
        // No parallax means no usable parallax; missing errors and motions count as 0.
        r.parallax = lines.optionalNumber(f[plx], "Plx").value_or(0.0);
        if (r.parallax > 0 && r.parallax < kSmallestParallax)
            lines.fail("column Plx: " + std::string(trim(f[plx])) +
                       " mas is too small to be measured (the smallest positive parallax is 1e-06 mas)");
        r.parallaxError = lines.optionalNumber(f[ePlx], "e_Plx", 0).value_or(0.0);
        r.pmRA = lines.optionalNumber(f[pmRA], "pmRA").value_or(0.0);
        r.pmDEC = lines.optionalNumber(f[pmDE], "pmDE").value_or(0.0);
        r.bv = lines.optionalNumber(f[bv], "BV", -kColourIndexLimit, kColourIndexLimit);
        r.vi = lines.optionalNumber(f[vi], "VI", -kColourIndexLimit, kColourIndexLimit);
        rows.push_back(r);
    }
    if (rows.empty()) lines.fail("no stars: the file has a header and no rows");
    return rows;
}

// The compilation's data rows follow its '#' header, a column-name line, a units line and
// a line of dashes; fields are ';'-separated.
std::unordered_map<int32_t, float> readRadialVelocities(const std::filesystem::path& file) {
    std::string text = readSourceFile(file);
    LineReader lines(file, text);
    std::string_view line;
    bool found = false;
    while (!found && lines.next(line))
        found = !line.empty() && line[0] != '#' && !trim(line).empty();
    if (!found) throw SourceError(file.string() + ": no column-name line after the '#' header");
    Columns columns(lines, line, ';');
    const size_t hip = columns["HIP"], rv = columns["RV"];
    if (!lines.next(line) || !lines.next(line) ||
        trim(line).find_first_not_of("-;") != std::string_view::npos)
        lines.fail("expected the units line and then a line of dashes after the column names");

    std::unordered_map<int32_t, float> velocities;
    std::vector<std::string_view> f;
    while (columns.nextRow(lines, f)) {
        auto velocity = lines.optionalNumber(f[rv], "RV");
        if (!velocity) continue;
        if (std::abs(*velocity) >= kSpeedOfLight)
            lines.fail("column RV: " + std::string(trim(f[rv])) + " km/s is not below the speed of light");
        velocities.emplace(lines.hipNumber(f[hip], "HIP"), float(*velocity)); // first entry wins
    }
    return velocities;
}

// Least-squares quadratic V−I(B−V) over the rows that have both, solved in B−V centred on
// its mean to keep the normal equations well conditioned.
ViFromBv fitViFromBv(const std::vector<StarRow>& rows, const std::filesystem::path& file) {
    ViFromBv fit;
    double mean = 0;
    fit.bvMin = INFINITY;
    fit.bvMax = -INFINITY;
    for (const auto& r : rows)
        if (r.bv && r.vi) {
            ++fit.fittedOn;
            mean += *r.bv;
            fit.bvMin = std::min(fit.bvMin, *r.bv);
            fit.bvMax = std::max(fit.bvMax, *r.bv);
        }
    if (fit.fittedOn > 0) mean /= fit.fittedOn;

    double a[3][4] = {}; // normal equations, augmented
    for (const auto& r : rows)
        if (r.bv && r.vi) {
            double u = *r.bv - mean, p[3] = {1, u, u * u};
            for (int i = 0; i < 3; ++i) {
                for (int j = 0; j < 3; ++j)
                    a[i][j] += p[i] * p[j];
                a[i][3] += p[i] * *r.vi;
            }
        }
    for (int c = 0; c < 3; ++c) {
        int pivot = c;
        for (int r = c + 1; r < 3; ++r)
            if (std::abs(a[r][c]) > std::abs(a[pivot][c])) pivot = r;
        std::swap(a[c], a[pivot]);
        if (std::abs(a[c][c]) < 1e-12 * std::max(1.0, std::abs(a[0][0])))
            throw SourceError(file.string() +
                              ": cannot fit V−I against B−V: " + std::to_string(fit.fittedOn) +
                              " stars have both, at fewer than three distinct B−V values");
        for (int r = 0; r < 3; ++r)
            if (r != c) {
                double k = a[r][c] / a[c][c];
                for (int j = c; j < 4; ++j)
                    a[r][j] -= k * a[c][j];
            }
    }
    double b0 = a[0][3] / a[0][0], b1 = a[1][3] / a[1][1], b2 = a[2][3] / a[2][2];
    fit.c0 = b0 - b1 * mean + b2 * mean * mean;
    fit.c1 = b1 - 2 * b2 * mean;
    fit.c2 = b2;

    double sum = 0;
    for (const auto& r : rows)
        if (r.bv && r.vi) sum += std::pow(*r.vi - fit(*r.bv), 2);
    fit.rms = std::sqrt(sum / fit.fittedOn);
    return fit;
}

// A derived position or velocity as stored; one that single precision cannot hold means the
// row's values were impossible together, and the row is named.
Vector toVector(double x, double y, double z, const std::filesystem::path& file, int line, const char* what) {
    for (double v : {x, y, z})
        if (!(std::abs(v) <= kFloatMax))
            throw SourceError(file.string() + ":" + std::to_string(line) + ": the star's " + what +
                              " is too large to store");
    return {float(x), float(y), float(z)};
}

} // namespace

double ViFromBv::operator()(double bv) const {
    double x = std::clamp(bv, bvMin, bvMax);
    return c0 + x * (c1 + x * c2);
}

StarTable buildStarTable(const std::filesystem::path& starsFile,
                         const std::filesystem::path& radialVelocityFile, StarBuildReport& report) {
    const std::vector<StarRow> rows = readStarRows(starsFile);
    const auto velocities = readRadialVelocities(radialVelocityFile);

    report = {};
    bool needFit = std::any_of(rows.begin(), rows.end(), [](const StarRow& r) { return r.bv && !r.vi; });
    if (needFit) report.viFit = fitViFromBv(rows, starsFile);

    StarTable t;
    t.resize(int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const StarRow& r = rows[i];
        t.hip[i] = r.hip;
        t.ra[i] = float(r.ra);
        t.dec[i] = float(r.dec);
        t.vmag[i] = float(r.vmag);
        t.parallax[i] = float(r.parallax);
        t.parallaxError[i] = float(r.parallaxError);
        t.pmRA[i] = float(r.pmRA);
        t.pmDEC[i] = float(r.pmDEC);

        // Without B−V the star is drawn neutral white: B−V and V−I of 0 leave the
        // colour-index tints at grey, and 6,500 K is the black body nearest to white (the
        // D65 white point). A measured V−I is kept even then.
        if (r.bv) {
            t.bv[i] = float(*r.bv);
            t.temperature[i] = temperatureFromBv(*r.bv);
        } else {
            t.bv[i] = kUnknownBv;
            t.temperature[i] = kUnknownBvTemperature;
            ++report.withoutBv;
        }
        if (r.vi) {
            t.vi[i] = float(*r.vi);
        } else if (r.bv) {
            t.vi[i] = float(report.viFit(*r.bv));
            ++report.viFromBv;
        }

        auto rv = velocities.find(r.hip);
        double radialVelocity = rv == velocities.end() ? 0.0 : rv->second;
        t.radialVelocity[i] = float(radialVelocity);
        if (radialVelocity != 0) ++report.withRadialVelocity;

        // Unit vectors: r toward the star, p toward increasing RA, q toward increasing Dec.
        double a = r.ra * kDegree, d = r.dec * kDegree;
        double ca = std::cos(a), sa = std::sin(a), cd = std::cos(d), sd = std::sin(d);
        double rx = cd * ca, ry = cd * sa, rz = sd;
        if (r.parallax > 0) {
            double dist = 1000.0 / r.parallax;
            t.catalogPosition[i] = toVector(dist * rx, dist * ry, dist * rz, starsFile, r.line, "position");
            double vRA = dist * kMasToRadians * r.pmRA, vDEC = dist * kMasToRadians * r.pmDEC;
            double vR = radialVelocity * kKmPerSecondInParsecsPerYear;
            t.catalogVelocity[i] =
                toVector(-vRA * sa - vDEC * sd * ca + vR * rx, vRA * ca - vDEC * sd * sa + vR * ry,
                         vDEC * cd + vR * rz, starsFile, r.line, "space velocity");
        } else {
            t.catalogPosition[i] = toVector(kNoParallaxDistance * rx, kNoParallaxDistance * ry,
                                            kNoParallaxDistance * rz, starsFile, r.line, "position");
        }
    }
    report.stars = t.count;
    return t;
}

} // namespace catalog::builder
