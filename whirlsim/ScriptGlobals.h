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
// The simulation time added at each timer tick, which the keys c, z and x change; a scene sets it
// to start time again after x. 0 and no effect while no simulator exists.
double GetTimeStep();
void SetTimeStep(double step);

// Registers the script classes and functions in a Lua state (generated).
struct lua_State;
int tolua_whirlsim_open(lua_State* L);
