# Adjusts the binding that tolua++ generates from whirlsim.pkg:
# - allocations, deletions and number conversions go through ScriptBindingSupport.h;
# - script arrays are indexed 1 to 4 (the generator's accessors count from 0);
# - int values are truncated toward zero without overflowing;
# - array members get proxies that refer to their object through an ObjectRef instead of the raw
#   address the generator's proxies keep (WhirlsimArray), and the accessors find their object
#   through it (WhirlsimArrayOwner).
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

# Each array accessor starts by reading the raw address from the proxy; it gets the live object
# instead. The accessor's name and class are recorded for the registration below.
set(accessor_pattern
  "/\\* [gs]et function: ([A-Za-z0-9_]+) of class  [^\n]* \\*/\n#ifndef [^\n]*\nstatic int ([A-Za-z0-9_]+)\\(lua_State\\* tolua_S\\)\n{\n int tolua_index;\n  [^\n]*\n lua_pushstring\\(tolua_S,\"\\.self\"\\);\n lua_rawget\\(tolua_S,1\\);\n self = \\(([A-Za-z0-9_:]+)\\*\\)  lua_touserdata\\(tolua_S,-1\\);")
set(accessors 0)
while(code MATCHES "${accessor_pattern}")
  set(accessor "${CMAKE_MATCH_0}")
  set(member "${CMAKE_MATCH_1}")
  set(function "${CMAKE_MATCH_2}")
  set(class "${CMAKE_MATCH_3}")
  set(class_of_${function} "${class}")
  string(REPLACE
    " lua_pushstring(tolua_S,\".self\");\n lua_rawget(tolua_S,1);\n self = (${class}*)  lua_touserdata(tolua_S,-1);"
    " self = WhirlsimArrayOwner<${class}>(tolua_S,\"${member}\");" fixed "${accessor}")
  string(REPLACE "${accessor}" "${fixed}" code "${code}")
  math(EXPR accessors "${accessors} + 1")
endwhile()
if(accessors EQUAL 0 OR code MATCHES "lua_pushstring\\(tolua_S,\"\\.self\"\\)")
  message(FATAL_ERROR "PatchBinding: array accessors not recognised; the generator's output changed")
endif()

set(array_pattern "tolua_array\\(tolua_S,(\"[A-Za-z0-9_]+\"),([A-Za-z0-9_]+),([A-Za-z0-9_]+)\\);")
set(arrays 0)
while(code MATCHES "${array_pattern}")
  set(registration "${CMAKE_MATCH_0}")
  set(class "${class_of_${CMAKE_MATCH_2}}")
  if(NOT class OR NOT class STREQUAL "${class_of_${CMAKE_MATCH_3}}")
    message(FATAL_ERROR "PatchBinding: no accessors found for ${registration}")
  endif()
  string(REPLACE "${registration}"
    "WhirlsimArray(tolua_S,${CMAKE_MATCH_1},${CMAKE_MATCH_2},${CMAKE_MATCH_3},WhirlsimObjectOf<${class}>);"
    code "${code}")
  math(EXPR arrays "${arrays} + 2")
endwhile()
if(NOT arrays EQUAL accessors OR code MATCHES "tolua_array\\(")
  message(FATAL_ERROR "PatchBinding: array registrations do not match the accessors")
endif()

string(FIND "${code}" "#include \"tolua++.h\"" include_at)
if(include_at EQUAL -1)
  message(FATAL_ERROR "PatchBinding: tolua++.h include not found")
endif()
string(REPLACE "#include \"tolua++.h\"" "#include \"ScriptBindingSupport.h\"\n#include \"tolua++.h\"" code "${code}")

file(WRITE "${OUTPUT}" "${code}")
