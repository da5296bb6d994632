#include "ScriptBindingSupport.h"
#include "ScriptGlobals.h"

#include <lua5.1/lua.hpp>

#include <climits>
#include <cmath>

namespace {

// Every script class: a handle can sit in the handle table of any of them.
constexpr const char* kScriptTypes[] = {"TDVECTOR", "TDObject", "Panel", "Planet", "FixedStar", "Camera"};

// Clears the handle table entry (the binding keeps one handle per C++ address) and the
// ownership entry of a C++ address, and points the handle itself at nothing.
void ForgetHandle(lua_State* L, void* address) {
    if (!L || !address) return;
    const int top = lua_gettop(L);
    auto forgetIn = [&](int table) {
        lua_pushlightuserdata(L, address);
        lua_rawget(L, table);
        if (lua_isuserdata(L, -1) && !lua_islightuserdata(L, -1)) {
            void** handle = static_cast<void**>(lua_touserdata(L, -1));
            if (*handle == address) *handle = nullptr;
        }
        lua_pop(L, 1);
        lua_pushlightuserdata(L, address);
        lua_pushnil(L);
        lua_rawset(L, table);
    };
    for (const char* type : kScriptTypes) {
        luaL_getmetatable(L, type);
        if (lua_istable(L, -1)) {
            lua_pushstring(L, "tolua_ubox");
            lua_rawget(L, -2);
            if (lua_istable(L, -1)) forgetIn(lua_gettop(L));
        }
        lua_settop(L, top);
    }
    for (const char* table : {"tolua_ubox", "tolua_gc"}) {
        lua_pushstring(L, table);
        lua_rawget(L, LUA_REGISTRYINDEX);
        if (lua_istable(L, -1)) forgetIn(lua_gettop(L));
        lua_settop(L, top);
    }
}

} // namespace

void WhirlsimScriptDelete(lua_State* L, TDObject* object) {
    if (!object || !object->ScriptMayDelete()) return;
    ForgetHandle(L, object);
    // Member vectors handed to the script are views into the object.
    if (auto* planet = dynamic_cast<Planet*>(object)) {
        ForgetHandle(L, &planet->a_axis);
        ForgetHandle(L, &planet->b_axis);
        ForgetHandle(L, &planet->spin);
    } else if (auto* star = dynamic_cast<FixedStar*>(object)) {
        ForgetHandle(L, &star->a_axis);
        ForgetHandle(L, &star->b_axis);
        ForgetHandle(L, &star->spin);
    }
    delete object;
}

void WhirlsimScriptDelete(lua_State* L, TDVECTOR* vector) {
    if (!vector) return;
    ForgetHandle(L, vector);
    delete vector;
}

void WhirlsimScriptDelete(lua_State*, Camera*) {}

int WhirlsimArrayIndex(double index) {
    if (!(index >= 1.0 && index < 5.0)) return -1;
    return static_cast<int>(index) - 1;
}

int WhirlsimToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}
