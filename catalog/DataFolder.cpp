// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFolder.h"

#include "CatalogTables.h"

namespace catalog {

namespace fs = std::filesystem;

// If /proc/self/exe cannot be read, the current directory is used; if that also fails, an empty
// path comes back.
fs::path programFolder() {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return self.parent_path();
}

fs::path dataFolderFor(const fs::path& folder) {
    std::error_code ec;
    // The error_code overloads make an unreadable path count as absent instead of throwing.
    if (fs::exists(folder / kStarTableFile, ec)) return folder;
    // ASTERVANE_DATA_FROM_BINDIR is share/astervane seen from bin/, fixed by the install rules.
    fs::path installed = (folder / ASTERVANE_DATA_FROM_BINDIR).lexically_normal();
    if (fs::exists(installed / kStarTableFile, ec)) return installed;
    return folder;
}

fs::path dataFolder() {
    return dataFolderFor(programFolder());
}

bool runsInstalled() {
    fs::path folder = programFolder();
    // Also false when neither folder holds a star table, since dataFolderFor then returns the
    // program folder.
    return dataFolderFor(folder) != folder;
}

} // namespace catalog
