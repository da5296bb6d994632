#pragma once

// Everything the generated script binding refers to.
#include "Camera.h"
#include "FixedStar.h"
#include "Panel.h"
#include "Planet.h"
#include "TDObject.h"
#include "TDVector.h"

// The simulator's own objects; null while no simulator exists.
TDObject* GetScene();
Panel* GetPanel();
Camera* GetCamera();

// Registers the script classes and functions in a Lua state (generated).
struct lua_State;
int tolua_whirlsim_open(lua_State* L);
