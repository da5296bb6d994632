// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The folder of the running program, as a full path ending in the path separator, resolved from
// the program path the program was started with.
std::string ProgramDirectory(const char* programPath);

// The folder the program works in, ending in the path separator: the program's own folder, which
// holds the default scene "whirlsim.lua" in a build; for an installed program (in bin/, with no
// scene beside it) the folder share/astervane/whirlsim/ of the same installation, when it holds
// the scene.
std::string WorkingDirectory(const std::string& programDirectory);
