/*
 * Builds a fresh Simulator for each test on the one shared GL window and gives the test three ways
 * in: Run executes a chunk, Printed reads what the script printed, Global reaches the C++ object
 * behind a script variable. The interpreter's error reports collect in errors, and print is
 * redefined to store its lines in the script table __printed. TearDown destroys the simulator, so
 * no interpreter state or scene carries over between tests.
 */
#pragma once

#include "GlContext.h"
#include "ScriptGlobals.h"
#include "Simulator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <lua5.1/lua.hpp>
#include <tolua++.h>

#include <memory>
#include <string>
#include <vector>

// A simulator with its interpreter, whose print output and error reports the test can read.
class ScriptFixture : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGlContext();
        simulator = std::make_unique<Simulator>();
        simulator->Reshape(800, 600);
        simulator->Script().SetReporter([this](const std::string& message) { errors.push_back(message); });
        // Each argument goes through tostring, nil included thanks to select('#'), and they are
        // joined by single spaces, so print(1, nil) stores "1 nil".
        ASSERT_TRUE(Run(R"(
            __printed = {}
            function print(...)
                local parts = {}
                for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
                __printed[table.getn(__printed) + 1] = table.concat(parts, " ")
            end)"));
    }

    void TearDown() override { simulator.reset(); }

    bool Run(const std::string& code) { return simulator->Script().RunChunk(code); }

    // Everything print wrote since the start, one line per call.
    std::string Printed() {
        // Reads __printed from index 1 up to the first nil and pops every value it pushed, leaving
        // the stack as it found it.
        lua_State* L = simulator->Script().State();
        lua_getglobal(L, "__printed");
        std::string out;
        for (int i = 1;; ++i) {
            lua_rawgeti(L, -1, i);
            if (lua_isnil(L, -1)) {
                lua_pop(L, 1);
                break;
            }
            out += lua_tostring(L, -1);
            out += "\n";
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        return out;
    }

    // The C++ object behind a script global.
    template <class T> T* Global(const char* name) {
        lua_State* L = simulator->Script().State();
        lua_getglobal(L, name);
        // The pointer is cast without a check, so T must match what the global holds.
        T* object = static_cast<T*>(tolua_tousertype(L, -1, nullptr));
        lua_pop(L, 1);
        return object;
    }

    std::unique_ptr<Simulator> simulator;
    std::vector<std::string> errors;
};
