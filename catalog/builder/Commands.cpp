// SPDX-License-Identifier: GPL-3.0-or-later
#include "Commands.h"

#include "CatalogTables.h"
#include "DeepSkySource.h"
#include "SourceText.h"
#include "StarSource.h"

#include <charconv>
#include <cstdio>
#include <ostream>

namespace catalog::builder {

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: astervane-catalog build [--sources DIR] [--out DIR]\n"
    "       astervane-catalog info [DIR]\n"
    "       astervane-catalog info --hip H [DIR]\n"
    "\n"
    "build  reads the source catalogues (default: $ASTERVANE_CATALOG_SOURCES, else the\n"
    "       folder the program was built from, data/catalogues in the repository) and writes\n"
    "       stars.tbl, clusters.tbl and galaxies.tbl, all three or none (default: the\n"
    "       program's data folder)\n"
    "info   prints the row counts of the tables in DIR (default: the program's data folder:\n"
    "       its own folder in a build, share/astervane when installed), or every stored\n"
    "       field of the star with HIP number H\n";

// Writes the usage text to the error stream and returns 2, the status for a malformed command
// line.
int usage(std::ostream& err) {
    err << kUsage;
    return 2;
}

// Returns 0 when all three tables were written, and 1 when a source is missing or reading or
// writing fails. Every source is looked up before any parsing, so all missing files are reported
// together.
int build(const fs::path& sources, const fs::path& out, std::ostream& cout, std::ostream& err) {
    // Each source may be plain or compressed (name.gz).
    std::vector<fs::path> found, missing;
    // found keeps one slot per source in this order (empty when missing), so found[0] … found[3]
    // below are the star, radial-velocity, cluster and galaxy sources.
    for (const char* file : {kStarSource, kRadialVelocitySource, kClusterSource, kGalaxySource}) {
        auto path = findSourceFile(sources, file);
        found.push_back(path.value_or(fs::path()));
        if (!path) missing.push_back(sources / file);
    }
    if (!missing.empty()) {
        err << "astervane-catalog: source catalogue file" << (missing.size() > 1 ? "s" : "") << " missing:\n";
        // A name already ending in .gz is printed alone; any other name also mentions its .gz
        // form.
        for (const auto& file : missing)
            err << "  " << file.string()
                << (file.extension() == ".gz" ? "" : " (or " + file.filename().string() + ".gz)") << '\n';
        err << "Put the source catalogues in " << sources.string()
            << " (subfolders hipparcos/, radial_velocities/, open_clusters/, galaxies/),\n"
               "or point ASTERVANE_CATALOG_SOURCES (or --sources) at the folder that holds them.\n";
        return 1;
    }
    // Only SourceError and TableError are caught; any other exception leaves the function.
    try {
        StarBuildReport stars;
        StarTable starTable = buildStarTable(found[0], found[1], stars);
        int skippedClusters = 0;
        ClusterTable clusters = readClusters(found[2], skippedClusters);
        GalaxyTable galaxies = readGalaxies(found[3]);

        // The result of create_directories is not checked; a folder that cannot be made makes
        // saveTables fail instead.
        std::error_code ec;
        fs::create_directories(out, ec);
        saveTables(out, starTable, clusters, galaxies);

        char fit[200] = "";
        if (stars.viFromBv > 0)
            std::snprintf(fit, sizeof fit,
                          "V-I from B-V for %d stars: %.4f %+.4f(B-V) %+.4f(B-V)^2, fitted on %d stars, "
                          "rms %.3f mag\n",
                          stars.viFromBv, stars.viFit.c0, stars.viFit.c1, stars.viFit.c2,
                          stars.viFit.fittedOn, stars.viFit.rms);
        cout << "stars: " << stars.stars << " (" << stars.withRadialVelocity << " with radial velocity, "
             << stars.withoutBv << " without B-V)\n"
             << fit << "clusters: " << clusters.count() << " (" << skippedClusters
             << " without distance or diameter left out)\n"
             << "galaxies: " << galaxies.count() << '\n'
             << "tables written to " << out.string() << '\n';
        return 0;
    } catch (const SourceError& e) {
        err << "astervane-catalog: " << e.what() << '\n';
    } catch (const TableError& e) {
        err << "astervane-catalog: " << e.what() << '\n';
    }
    return 1;
}

// Shortest text that reads back as the same float, so the stored value shows exactly.
std::string text(float v) {
    // to_chars with no format gives the shortest text that reads back to the same float, so 0.1f
    // prints as 0.1.
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    return std::string(buf, end);
}

std::string text(Vector v) {
    return text(v.x) + ' ' + text(v.y) + ' ' + text(v.z);
}

// Returns 0 after printing the first star with that HIP number, or 1 if there is none. The Sun's
// slot at index count is never searched.
int printStar(const StarTable& t, int32_t hip, std::ostream& out, std::ostream& err) {
    int i = 0;
    while (i < t.count && t.hip[i] != hip)
        ++i; // the first entry with that number
    if (i == t.count) {
        err << "astervane-catalog: no star with HIP " << hip << " in the star table\n";
        return 1;
    }
    out << "hip: " << t.hip[i] << '\n'
        << "ra: " << text(t.ra[i]) << '\n'
        << "dec: " << text(t.dec[i]) << '\n'
        << "vmag: " << text(t.vmag[i]) << '\n'
        << "parallax: " << text(t.parallax[i]) << '\n'
        << "parallaxError: " << text(t.parallaxError[i]) << '\n'
        << "pmRA: " << text(t.pmRA[i]) << '\n'
        << "pmDEC: " << text(t.pmDEC[i]) << '\n'
        << "bv: " << text(t.bv[i]) << '\n'
        << "vi: " << text(t.vi[i]) << '\n'
        << "radialVelocity: " << text(t.radialVelocity[i]) << '\n'
        << "temperature: " << text(t.temperature[i]) << '\n'
        << "catalogPosition: " << text(t.catalogPosition[i]) << '\n'
        << "catalogVelocity: " << text(t.catalogVelocity[i]) << '\n';
    return 0;
}

// hip is null for the row-count form. Otherwise it must be a whole decimal int32: "12a" leaves
// characters unread and "" parses nothing, and both are usage errors.
int info(const fs::path& dir, const std::string* hip, std::ostream& out, std::ostream& err) {
    int32_t hipNumber = 0;
    if (hip) {
        auto [end, ec] = std::from_chars(hip->data(), hip->data() + hip->size(), hipNumber);
        if (ec != std::errc() || end != hip->data() + hip->size()) return usage(err);
    }
    try {
        if (hip) return printStar(loadStarTable(dir / kStarTableFile), hipNumber, out, err);
        // Each table is loaded in full, so a damaged file fails here even though only its count is
        // printed.
        int stars = loadStarTable(dir / kStarTableFile).count;
        int clusters = loadClusterTable(dir / kClusterTableFile).count();
        int galaxies = loadGalaxyTable(dir / kGalaxyTableFile).count();
        out << "stars: " << stars << "\nclusters: " << clusters << "\ngalaxies: " << galaxies << '\n';
        return 0;
    } catch (const TableError& e) {
        err << "astervane-catalog: " << e.what() << '\n';
        return 1;
    }
}

} // namespace

// Sends the first argument to build or info. Help goes to out with status 0; anything unrecognised
// goes to usage.
int runCatalogTool(const std::vector<std::string>& args, const ToolDefaults& defaults, std::ostream& out,
                   std::ostream& err) {
    if (args.empty()) return usage(err);
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << kUsage;
        return 0;
    }
    if (args[0] == "build") {
        fs::path sources = defaults.sources, tables = defaults.tables;
        // Options come in flag/value pairs. A flag with no value, or an unknown flag, is a usage
        // error; a repeated flag keeps its last value.
        for (size_t i = 1; i < args.size(); i += 2) {
            if (i + 1 >= args.size()) return usage(err);
            if (args[i] == "--sources")
                sources = args[i + 1];
            else if (args[i] == "--out")
                tables = args[i + 1];
            else
                return usage(err);
        }
        return build(sources, tables, out, err);
    }
    if (args[0] == "info") {
        const std::string* hip = nullptr;
        const std::string* dir = nullptr;
        for (size_t i = 1; i < args.size(); ++i) {
            // --hip takes the next argument, and one non-dash argument is the folder. A second
            // --hip, a trailing --hip, a second folder or any other dash word is a usage error.
            if (args[i] == "--hip" && !hip && i + 1 < args.size())
                hip = &args[++i];
            else if (!dir && !args[i].starts_with("-"))
                dir = &args[i];
            else
                return usage(err);
        }
        return info(dir ? fs::path(*dir) : defaults.tables, hip, out, err);
    }
    return usage(err);
}

} // namespace catalog::builder
