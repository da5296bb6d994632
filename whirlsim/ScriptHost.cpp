/*
 * Builds a Lua 5.1 interpreter with selected standard libraries and the simulator's bindings.
 * Chunks and files run through Call, which reports a load or run error through the reporter and
 * pops it so the stack stays balanced. Close may run before the destructor; after it, the running
 * and setting methods do nothing.
 */
#include "ScriptHost.h"

#include "ScriptBindingSupport.h"
#include "ScriptGlobals.h"

#include <lua5.1/lua.hpp>

#include <cstdio>

namespace {

// Lua 5.1 expects each luaopen_ function to be called through lua_call, with the library name as
// its argument.
void OpenLibrary(lua_State* L, lua_CFunction open, const char* name) {
    lua_pushcfunction(L, open);
    lua_pushstring(L, name);
    lua_call(L, 1, 0);
}

} // namespace

ScriptHost::ScriptHost()
    : reporter_([](const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }) {
    L_ = luaL_newstate();
    OpenLibrary(L_, luaopen_base, "");
    OpenLibrary(L_, luaopen_table, LUA_TABLIBNAME);
    OpenLibrary(L_, luaopen_io, LUA_IOLIBNAME);
    OpenLibrary(L_, luaopen_string, LUA_STRLIBNAME);
    OpenLibrary(L_, luaopen_math, LUA_MATHLIBNAME);
    tolua_whirlsim_open(L_);
    // Must follow the binding's open, which creates the tolua table whose functions this wraps.
    WhirlsimGuardToluaModule(L_);
    lua_settop(L_, 0);
}

ScriptHost::~ScriptHost() {
    Close();
}

void ScriptHost::Close() {
    // Clearing the pointer makes a second Close, such as the destructor's, do nothing.
    if (L_) lua_close(L_);
    L_ = nullptr;
}

bool ScriptHost::Call(int loadStatus, int arguments) {
    if (loadStatus != 0) lua_pop(L_, arguments); // the arguments sit above the load error
    if (loadStatus == 0) loadStatus = lua_pcall(L_, arguments, 0, 0);
    if (loadStatus == 0) return true;
    const char* message = lua_tostring(L_, -1);
    reporter_(message ? message : "(error object is not a string)");
    lua_pop(L_, 1);
    return false;
}

bool ScriptHost::RunChunk(const std::string& code) {
    if (!L_) return false;
    // The chunk names itself in error messages, as a string chunk does in the interpreter.
    return Call(luaL_loadbuffer(L_, code.data(), code.size(), code.c_str()));
}

bool ScriptHost::RunChunk(const std::string& code, const std::string& argument) {
    if (!L_) return false;
    // The argument is pushed even when loading failed, so Call pops it either way.
    const int status = luaL_loadbuffer(L_, code.data(), code.size(), code.c_str());
    lua_pushlstring(L_, argument.data(), argument.size());
    return Call(status, 1);
}

bool ScriptHost::RunFile(const std::string& path) {
    if (!L_) return false;
    return Call(luaL_loadfile(L_, path.c_str()));
}

void ScriptHost::SetGlobalString(const char* name, const std::string& value) {
    if (!L_) return;
    lua_pushlstring(L_, value.data(), value.size());
    lua_setglobal(L_, name);
}

void ScriptHost::CollectGarbage() {
    if (L_) lua_gc(L_, LUA_GCCOLLECT, 0);
}
