// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

// The settings file lives beside the program: the program's path with the extension
// ".INI". An installed program (`installed`, see catalog::runsInstalled) and a program whose
// folder is not writable keep it in $XDG_CONFIG_HOME/astervane/ (default
// ~/.config/astervane/) instead: program folders of an installation are not the user's, and
// settings are never silently lost.
std::filesystem::path settingsFilePath(const std::filesystem::path& programPath, bool installed = false);
