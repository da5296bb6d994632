#include "ScriptBindingSupport.h"
#include "ScriptGlobals.h"

#include <lua5.1/lua.hpp>
#include <tolua++.h>

#include <climits>
#include <cmath>
#include <new>
#include <string>
#include <string_view>
#include <utility>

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

// Whether the value at a stack index is a userdata with the named registry metatable.
bool HasMetatable(lua_State* L, int index, const char* name) {
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index)) return false;
    luaL_getmetatable(L, name);
    const bool same = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return same;
}

// Registry table whose keys (light userdata) are the vectors the binding made for the script and
// has not deleted yet.
constexpr const char* kScriptVectors = "whirlsim script vectors";

void PushScriptVectors(lua_State* L) {
    lua_getfield(L, LUA_REGISTRYINDEX, kScriptVectors);
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, kScriptVectors);
}

bool IsScriptVector(lua_State* L, const TDVECTOR* vector) {
    if (!L || !vector) return false;
    PushScriptVectors(L);
    lua_pushlightuserdata(L, const_cast<TDVECTOR*>(vector));
    lua_rawget(L, -2);
    const bool mine = lua_toboolean(L, -1);
    lua_pop(L, 2);
    return mine;
}

void SetScriptVector(lua_State* L, TDVECTOR* vector, bool mine) {
    PushScriptVectors(L);
    lua_pushlightuserdata(L, vector);
    if (mine)
        lua_pushboolean(L, 1);
    else
        lua_pushnil(L);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// tolua.takeownership, refusing a vector that is not the script's own. Upvalue: tolua's function.
int TakeOwnership(lua_State* L) {
    if (HasMetatable(L, 1, "TDVECTOR") || HasMetatable(L, 1, "const TDVECTOR")) {
        if (!IsScriptVector(L, *static_cast<TDVECTOR**>(lua_touserdata(L, 1)))) {
            lua_pushboolean(L, 0);
            return 1;
        }
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// Script classes with the base each one has on the script side. The camera has none: scripts
// never see it as a scene object.
struct ScriptClass {
    const char* name;
    const char* base;
};
constexpr ScriptClass kScriptClasses[] = {{"TDVECTOR", nullptr},     {"TDObject", nullptr},
                                          {"Panel", "TDObject"},     {"Planet", "TDObject"},
                                          {"FixedStar", "TDObject"}, {"Camera", nullptr}};

const ScriptClass* FindScriptClass(std::string_view name) {
    if (name.starts_with("const ")) name.remove_prefix(6);
    for (const ScriptClass& c : kScriptClasses)
        if (name == c.name) return &c;
    return nullptr;
}

// The class a handle's metatable names, or null when the value is no handle of a script class.
const ScriptClass* DeclaredClass(lua_State* L, int index) {
    for (const ScriptClass& c : kScriptClasses)
        if (HasMetatable(L, index, c.name) ||
            HasMetatable(L, index, (std::string("const ") + c.name).c_str()))
            return &c;
    return nullptr;
}

// The class the object behind a live handle really is. Every handle names the object's class or
// one of its bases (the binding makes them so, and casts keep them so), which makes the
// conversion to the named class sound.
const ScriptClass* RealClass(const ScriptClass* declared, void* pointer) {
    const std::string_view name = declared->name;
    TDObject* object = name == "Panel"       ? static_cast<Panel*>(pointer)
                       : name == "Planet"    ? static_cast<Planet*>(pointer)
                       : name == "FixedStar" ? static_cast<FixedStar*>(pointer)
                       : name == "TDObject"  ? static_cast<TDObject*>(pointer)
                                             : nullptr;
    if (!object) return declared; // vectors and cameras have no script subclasses
    if (dynamic_cast<Planet*>(object)) return FindScriptClass("Planet");
    if (dynamic_cast<FixedStar*>(object)) return FindScriptClass("FixedStar");
    if (dynamic_cast<Panel*>(object)) return FindScriptClass("Panel");
    if (dynamic_cast<Camera*>(object)) return FindScriptClass("Camera");
    return FindScriptClass("TDObject");
}

// tolua.cast, limited to what the object is: its own class or one of its bases. Any other cast
// would let the script call one class's code on another's memory. Upvalue: tolua's function.
int Cast(lua_State* L) {
    if (lua_type(L, 1) == LUA_TUSERDATA || lua_type(L, 1) == LUA_TLIGHTUSERDATA) {
        const char* target = lua_type(L, 2) == LUA_TSTRING ? lua_tostring(L, 2) : luaL_typename(L, 2);
        const ScriptClass* declared = DeclaredClass(L, 1);
        if (!declared) return luaL_error(L, "invalid cast from '%s' to '%s'", luaL_typename(L, 1), target);
        void* pointer = *static_cast<void**>(lua_touserdata(L, 1));
        if (!pointer) { // a handle whose object is gone
            lua_pushnil(L);
            return 1;
        }
        const ScriptClass* real = RealClass(declared, pointer);
        const ScriptClass* wanted = lua_type(L, 2) == LUA_TSTRING ? FindScriptClass(target) : nullptr;
        if (!wanted || (wanted != real && (!real->base || wanted != FindScriptClass(real->base))))
            return luaL_error(L, "invalid cast from '%s' to '%s'", real->name, target);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// tolua.inherit(table, object): the library writes into its first argument, whatever that is.
int Inherit(lua_State* L) {
    luaL_checktype(L, 1, LUA_TTABLE);
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 2, 0);
    return 0;
}

// tolua.setpeer(object, table or nil): the library takes any userdata and any value, and another
// library's userdata (a file of the io library) relies on its own environment table.
int SetPeer(lua_State* L) {
    luaL_argcheck(L, DeclaredClass(L, 1) != nullptr, 1, "object of a script class expected");
    luaL_argcheck(L, lua_istable(L, 2) || lua_isnoneornil(L, 2), 2, "table or nil expected");
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 2, 0);
    return 0;
}

// Metatable of the userdata that holds an array proxy's ObjectRef.
constexpr const char* kObjectRefType = "whirlsim array owner";

void PushObjectRef(lua_State* L, const TDObject* object) {
    void* block = lua_newuserdata(L, sizeof(ObjectRef));
    new (block) ObjectRef(object);
    luaL_getmetatable(L, kObjectRefType);
    lua_setmetatable(L, -2);
}

// The ObjectRef at a stack index, or null when the value is anything else.
ObjectRef* ToObjectRef(lua_State* L, int index) {
    return HasMetatable(L, index, kObjectRefType) ? static_cast<ObjectRef*>(lua_touserdata(L, index))
                                                  : nullptr;
}

int CollectObjectRef(lua_State* L) {
    if (ObjectRef* ref = ToObjectRef(L, 1)) ref->~ObjectRef();
    return 0;
}

// `object.name` of an array member: makes the object's proxy and keeps it in the handle's peer
// table. Upvalues: the proxies' metatable, the class name, the WhirlsimToObject, the member name.
int MakeArrayProxy(lua_State* L) {
    const char* name = lua_tostring(L, lua_upvalueindex(4));
    tolua_Error error;
    void* pointer = nullptr;
    if (tolua_isusertype(L, 1, lua_tostring(L, lua_upvalueindex(2)), 0, &error))
        pointer = *static_cast<void**>(lua_touserdata(L, 1));
    if (!pointer) return luaL_error(L, "invalid 'self' in accessing variable '%s'", name);
    const auto toObject = *static_cast<WhirlsimToObject*>(lua_touserdata(L, lua_upvalueindex(3)));

    lua_newtable(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_setmetatable(L, -2);
    lua_pushstring(L, ".self");
    PushObjectRef(L, toObject(pointer));
    lua_rawset(L, -3);

    lua_getfenv(L, 1);
    if (lua_rawequal(L, -1, TOLUA_NOPEER)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_setfenv(L, 1);
    }
    lua_pushstring(L, name);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 1);
    return 1;
}

} // namespace

void WhirlsimArray(lua_State* L, const char* name, lua_CFunction get, lua_CFunction set,
                   WhirlsimToObject toObject) {
    if (luaL_newmetatable(L, kObjectRefType)) {
        lua_pushcfunction(L, CollectObjectRef);
        lua_setfield(L, -2, "__gc");
        // Hidden from scripts, which could otherwise run the finaliser themselves.
        lua_pushboolean(L, 0);
        lua_setfield(L, -2, "__metatable");
    }
    lua_pop(L, 1);

    const int classTable = lua_gettop(L);
    lua_pushstring(L, ".get");
    lua_rawget(L, classTable);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushstring(L, ".get");
        lua_pushvalue(L, -2);
        lua_rawset(L, classTable);
    }
    lua_pushstring(L, name);

    lua_newtable(L);
    lua_pushcfunction(L, get);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, set);
    lua_setfield(L, -2, "__newindex");
    lua_pushvalue(L, classTable);
    lua_rawget(L, LUA_REGISTRYINDEX); // the binding maps each class table to its name
    if (!lua_isstring(L, -1)) luaL_error(L, "array member '%s' registered outside a class", name);
    *static_cast<WhirlsimToObject*>(lua_newuserdata(L, sizeof(WhirlsimToObject))) = toObject;
    lua_pushstring(L, name);
    lua_pushcclosure(L, MakeArrayProxy, 4);

    lua_rawset(L, -3);
    lua_pop(L, 1);
}

TDObject* WhirlsimArrayObject(lua_State* L) {
    if (!lua_istable(L, 1)) return nullptr;
    lua_pushstring(L, ".self");
    lua_rawget(L, 1);
    // The proxy at index 1 keeps the reference alive after the pop.
    const ObjectRef* ref = ToObjectRef(L, -1);
    lua_pop(L, 1);
    return ref ? ref->get() : nullptr;
}

void WhirlsimInvalidArraySelf(lua_State* L, const char* name) {
    luaL_error(L, "invalid 'self' in accessing variable '%s'", name);
}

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

TDVECTOR* WhirlsimScriptNew(lua_State* L, TDVECTOR* vector) {
    SetScriptVector(L, vector, true);
    return vector;
}

void WhirlsimScriptDelete(lua_State* L, TDVECTOR* vector) {
    if (!IsScriptVector(L, vector)) return;
    SetScriptVector(L, vector, false);
    ForgetHandle(L, vector);
    delete vector;
}

void WhirlsimGuardToluaModule(lua_State* L) {
    lua_getglobal(L, "tolua");
    if (lua_istable(L, -1)) {
        const std::pair<const char*, lua_CFunction> guards[] = {
            {"takeownership", TakeOwnership}, {"cast", Cast}, {"inherit", Inherit}, {"setpeer", SetPeer}};
        for (const auto& [name, guard] : guards) {
            lua_getfield(L, -1, name);
            if (lua_isfunction(L, -1)) {
                lua_pushcclosure(L, guard, 1);
                lua_setfield(L, -2, name);
            } else {
                lua_pop(L, 1);
            }
        }
    }
    lua_pop(L, 1);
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
