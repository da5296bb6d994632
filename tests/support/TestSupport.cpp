/*
 * Gives the tests their folders, the built star table, scratch folders, a scope that drops the
 * capabilities overriding file permissions, and small star tables built from fixture lists. The
 * built table is read from disk on the first request and the same pointer is handed to every later
 * caller in the process. Scratch folders sit under one per-process root, removed when static
 * objects are destroyed at exit. fixtureTable turns each star's direction and distance into a
 * catalogue position in parsecs and a parallax in milliarcseconds.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <linux/capability.h>
#include <memory>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

std::filesystem::path binDir() {
    // Both folders come from macros fixed when this file is compiled.
    return ASTERVANE_BIN_DIR;
}
std::filesystem::path catalogSources() {
    return ASTERVANE_CATALOG_SOURCES;
}

bool haveBuiltTables() {
    return std::filesystem::exists(binDir() / catalog::kStarTableFile);
}

std::shared_ptr<const catalog::StarTable> builtStarTable() {
    // Function-local static: the file is loaded once per test program, on the first call.
    static std::shared_ptr<const catalog::StarTable> table;
    if (!table)
        table =
            std::make_shared<catalog::StarTable>(catalog::loadStarTable(binDir() / catalog::kStarTableFile));
    return table;
}

const catalog::StarTable& builtStars() {
    return *builtStarTable();
}

namespace {
struct TempRoot {
    std::filesystem::path path;
    TempRoot() {
        // The process id in the name keeps test programs that run at the same time out of each
        // other's folders.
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
    // Cleared first, so the folder is empty even when a test asks for the same name twice.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

PermissionsBind::PermissionsBind() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2];
    if (syscall(SYS_capget, &header, data) != 0) return;
    // saved_ holds the two raw data records, three 32-bit words each (effective, permitted,
    // inheritable), for the destructor to put back.
    std::memcpy(saved_, data, sizeof data);
    // A capability's bit is cap % 32 in word cap / 32; only the effective set changes, the
    // permitted set keeps them so they can be raised again.
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        data[cap / 32].effective &= ~(1u << (cap % 32));
    // The destructor restores only when this call succeeded.
    dropped_ = syscall(SYS_capset, &header, data) == 0;
}

PermissionsBind::~PermissionsBind() {
    if (!dropped_) return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2];
    std::memcpy(data, saved_, sizeof data);
    syscall(SYS_capset, &header, data);
}

} // namespace testsupport

#include <cmath>

namespace testsupport {

std::shared_ptr<catalog::StarTable> fixtureTable(const std::vector<FixtureStar>& stars) {
    auto t = std::make_shared<catalog::StarTable>();
    t->resize(int(stars.size()));
    for (size_t i = 0; i < stars.size(); ++i) {
        const FixtureStar& s = stars[i];
        const double a = s.ra * M_PI / 180, d = s.dec * M_PI / 180;
        // A distance of 0 or less gives parallax 0, a position 100,000 pc out along the star's
        // direction and no velocity.
        const double dist = s.distance > 0 ? s.distance : 100000.0;
        t->hip[i] = s.hip;
        t->ra[i] = s.ra;
        t->dec[i] = s.dec;
        t->vmag[i] = s.vmag;
        // Milliarcseconds: 10 pc gives 100, 2.5 pc gives 400.
        t->parallax[i] = s.distance > 0 ? 1000.0f / s.distance : 0.0f;
        t->parallaxError[i] = s.parallaxError;
        t->bv[i] = s.bv;
        t->temperature[i] = s.temperature;
        t->radialVelocity[i] = s.radialVelocity;
        // Example: ra 90, dec 0 at 10 pc lands at about (0, 10, 0).
        t->catalogPosition[i] = {float(dist * std::cos(d) * std::cos(a)),
                                 float(dist * std::cos(d) * std::sin(a)), float(dist * std::sin(d))};
        t->catalogVelocity[i] = s.distance > 0 ? s.velocity : Vector{};
    }
    return t;
}

} // namespace testsupport
