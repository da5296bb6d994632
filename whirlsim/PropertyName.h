#pragma once

#include <cstring>

namespace PropertyName {

// Property names are compared exactly; a missing name (nil from a script) matches nothing.
inline bool Is(const char* name, const char* expected) {
    return name && std::strcmp(name, expected) == 0;
}

} // namespace PropertyName
