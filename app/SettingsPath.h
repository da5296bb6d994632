#pragma once

#include <filesystem>

// The settings file lives beside the program: the program's path with the extension
// ".INI". When that folder is not writable (an installed program), it lives in
// $XDG_CONFIG_HOME/astervane/ (default ~/.config/astervane/) instead, so settings are
// never silently lost.
std::filesystem::path settingsFilePath(const std::filesystem::path& programPath);
