// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the running program finds the files it reads but does not own: the catalogue
// tables, the default constellation and star-name files (default.avl, default.avn) and the
// manual (Astervane2.pdf).

#include <filesystem>

namespace catalog {

// The folder of the running program, resolved through /proc/self/exe (symbolic links
// followed), so it does not depend on how or from where the program was started.
std::filesystem::path programFolder();

// The data folder of a program in `programFolder`: that folder itself when the star table
// sits beside the program (a build folder, build/bin/); otherwise the installed layout's
// share/astervane/ next to the program's bin/ (<prefix>/bin → <prefix>/share/astervane).
// When neither holds a star table the program folder is returned, so messages about a
// missing table name the folder a developer builds into.
std::filesystem::path dataFolderFor(const std::filesystem::path& programFolder);

// The data folder of the running program: dataFolderFor(programFolder()).
std::filesystem::path dataFolder();

// True when the program runs from an installed layout (its data folder is not its own
// folder). An installed program keeps its settings in the user's configuration folder.
bool runsInstalled();

} // namespace catalog
