#pragma once

#include <string>

// The folder of the running program, as a full path ending in the path separator, resolved from
// the program path the program was started with.
std::string ProgramDirectory(const char* programPath);
