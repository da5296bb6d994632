# Adjusts the binding that tolua++ generates from whirlsim.pkg:
# - deletions and number conversions go through ScriptBindingSupport.h;
# - script arrays are indexed 1 to 4 (the generator's accessors count from 0);
# - int values are truncated toward zero without overflowing.
# Usage: cmake -DINPUT=raw.cpp -DOUTPUT=binding.cpp -P PatchBinding.cmake

file(READ "${INPUT}" code)

set(index_pattern "tolua_index = \\(int\\)tolua_tonumber\\(tolua_S,2,0\\);")
if(NOT code MATCHES "${index_pattern}")
  message(FATAL_ERROR "PatchBinding: no array index conversion found; the generator's output changed")
endif()
string(REGEX REPLACE "${index_pattern}" "tolua_index = WhirlsimArrayIndex(tolua_tonumber(tolua_S,2,0));" code "${code}")

set(int_pattern "\\(\\(int\\)[ ]*tolua_tonumber\\((tolua_S,[0-9]+,[^)]*)\\)\\)")
if(NOT code MATCHES "${int_pattern}")
  message(FATAL_ERROR "PatchBinding: no int conversion found; the generator's output changed")
endif()
string(REGEX REPLACE "${int_pattern}" "(WhirlsimToInt(tolua_tonumber(\\1)))" code "${code}")

string(FIND "${code}" "#include \"tolua++.h\"" include_at)
if(include_at EQUAL -1)
  message(FATAL_ERROR "PatchBinding: tolua++.h include not found")
endif()
string(REPLACE "#include \"tolua++.h\"" "#include \"ScriptBindingSupport.h\"\n#include \"tolua++.h\"" code "${code}")

file(WRITE "${OUTPUT}" "${code}")
