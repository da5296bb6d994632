#pragma once

// Included first in the generated script binding: it routes the binding's deletions and number
// conversions through the functions below.

struct lua_State;
struct TDVECTOR;
class TDObject;
class Camera;

// Deletion by `delete` or by collection. The script's handle (and any handle to a member vector
// of the object) is cleared first, so a later use raises "invalid 'self'" instead of touching
// freed memory, and a new object at the same address never inherits the old handle. The
// simulator's own objects are never deleted; cameras are never collected.
void WhirlsimScriptDelete(lua_State* L, TDObject* object);
void WhirlsimScriptDelete(lua_State* L, TDVECTOR* vector);
void WhirlsimScriptDelete(lua_State* L, Camera* camera);

// Script arrays are indexed 1 to 4; returns the C index, or -1 when out of range. The index is
// truncated toward zero first.
int WhirlsimArrayIndex(double index);
// Truncates toward zero, saturating instead of overflowing.
int WhirlsimToInt(double value);

#define Mtolua_delete(EXP) WhirlsimScriptDelete(tolua_S, EXP)
