#pragma once

#include <functional>
#include <string>

struct lua_State;

// The Lua interpreter with the base, table, io, string and math libraries and the simulator's
// script classes. Errors of a chunk are reported through the reporter (the console by default);
// they never stop the program.
class ScriptHost {
public:
    using Reporter = std::function<void(const std::string& message)>;

    ScriptHost();
    ~ScriptHost();
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    // Runs a text chunk; returns false after reporting its error.
    bool RunChunk(const std::string& code);
    // Runs a text chunk with one string argument, which the chunk reaches as `...`. The argument
    // is never part of the source, so any bytes reach the script as they are.
    bool RunChunk(const std::string& code, const std::string& argument);
    bool RunFile(const std::string& path);
    void SetGlobalString(const char* name, const std::string& value);
    // A full collection, so that objects the script handed to the interpreter are finalised.
    void CollectGarbage();
    void Close();

    lua_State* State() const { return L_; }
    void SetReporter(Reporter reporter) { reporter_ = std::move(reporter); }

private:
    bool Call(int loadStatus, int arguments = 0);

    lua_State* L_ = nullptr;
    Reporter reporter_;
};
