#pragma once

// Included first in the generated script binding: it routes the binding's allocations, deletions,
// number conversions and array members through the functions below.

struct lua_State;
struct TDVECTOR;
class TDObject;
class Camera;

// Allocation for a script: `new`, the call form and results returned by value. Each vector made
// this way is recorded in the interpreter as the script's own. Nothing else is a vector a script
// may free: a member vector of an object (Planet.a_axis and the like) is part of something else,
// whatever handle reaches the collector.
TDVECTOR* WhirlsimScriptNew(lua_State* L, TDVECTOR* vector);
template <class T> T* WhirlsimScriptNew(lua_State*, T* object) {
    return object;
}

// Deletion by `delete` or by collection. The script's handle (and any handle to a member vector
// of the object) is cleared first, so a later use raises "invalid 'self'" instead of touching
// freed memory, and a new object at the same address never inherits the old handle. The
// simulator's own objects are never deleted; cameras are never collected; a vector is deleted
// only when it is the script's own (WhirlsimScriptNew), any other is left to its object.
void WhirlsimScriptDelete(lua_State* L, TDObject* object);
void WhirlsimScriptDelete(lua_State* L, TDVECTOR* vector);
void WhirlsimScriptDelete(lua_State* L, Camera* camera);

// Guards four functions of the tolua module (once the binding is open):
// - tolua.takeownership refuses a vector that is not the script's own: it returns false, as it
//   does for a handle already owned, and the vector stays with its object. Collection would not
//   free such a vector either; refusing also keeps the collector's ownership table free of
//   addresses inside objects, which could outlive the objects.
// - tolua.cast refuses, with a script error, a cast to anything but the object's own class or one
//   of its bases on the script side, and any cast of a value that is no handle of a script class.
//   Casting a handle whose object is gone gives nil.
// - tolua.inherit and tolua.setpeer check their arguments (a table, and an object of a script
//   class with a table or nil), which the library does not: a wrong one would make it write
//   through a value that is no table.
void WhirlsimGuardToluaModule(lua_State* L);

// Script arrays are indexed 1 to 4; returns the C index, or -1 when out of range. The index is
// truncated toward zero first.
int WhirlsimArrayIndex(double index);
// Truncates toward zero, saturating instead of overflowing.
int WhirlsimToInt(double value);

// Array members of scene objects. `object.name` gives a proxy table whose metatable indexes the
// array through get and set (the generated accessors). The proxy refers to its object through an
// ObjectRef, not by address, so once the object is destroyed a saved proxy raises "invalid 'self'
// in accessing variable 'name'" instead of reaching freed memory or a new object at the same
// address; nor does it keep the object alive. Like the binding's other proxies it is kept in the
// handle's peer table, so `object.name` is the same table every time. Registers the member in the
// class table on top of the stack; toObject turns the handle's pointer into the scene object
// (WhirlsimObjectOf does not compile for a class that is no scene object).
using WhirlsimToObject = TDObject* (*)(void* pointer);
void WhirlsimArray(lua_State* L, const char* name, int (*get)(lua_State*), int (*set)(lua_State*),
                   WhirlsimToObject toObject);
template <class T> TDObject* WhirlsimObjectOf(void* pointer) {
    return static_cast<T*>(pointer);
}

// The live object behind the array proxy an accessor was called with (argument 1), or null when
// the argument is no such proxy or its object is gone.
TDObject* WhirlsimArrayObject(lua_State* L);
// Raises "invalid 'self' in accessing variable 'name'"; does not return.
void WhirlsimInvalidArraySelf(lua_State* L, const char* name);
template <class T> T* WhirlsimArrayOwner(lua_State* L, const char* name) {
    T* self = dynamic_cast<T*>(WhirlsimArrayObject(L));
    if (!self) WhirlsimInvalidArraySelf(L, name);
    return self;
}

#define Mtolua_new(EXP) WhirlsimScriptNew(tolua_S, new EXP)
#define Mtolua_delete(EXP) WhirlsimScriptDelete(tolua_S, EXP)
