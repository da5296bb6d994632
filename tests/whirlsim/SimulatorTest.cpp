// The simulator's start-up steps, callbacks and shutdown, driven directly.

#include "ScriptFixture.h"

#include <GL/freeglut.h>

#include <sstream>

using ::testing::HasSubstr;

using SimulatorTest = ScriptFixture;

// The test defines a keyboard function first, so each key press below also reaches the script.
TEST_F(SimulatorTest, TimeKeysChangeTheStepAndEveryKeyReachesTheScript) {
    ASSERT_TRUE(Run("function keyboard(k) print('key ' .. k) end"));
    // Two 'z' presses take the step from its start-up value to 0 and then to -kTimeStep, and two
    // 'c' presses raise it back to kTimeStep, so each press moves the step by one kTimeStep.
    simulator->Keyboard('z');
    EXPECT_DOUBLE_EQ(simulator->timeStep, 0);
    simulator->Keyboard('z');
    EXPECT_DOUBLE_EQ(simulator->timeStep, -Simulator::kTimeStep);
    simulator->Keyboard('c');
    simulator->Keyboard('c');
    EXPECT_DOUBLE_EQ(simulator->timeStep, Simulator::kTimeStep);
    // 'x' sets the step to zero whatever its current value.
    simulator->Keyboard('x');
    EXPECT_EQ(simulator->timeStep, 0);
    // An ordinary key makes Keyboard return false; 'q' is the only key here that makes it return
    // true.
    EXPECT_FALSE(simulator->Keyboard('a'));
    EXPECT_TRUE(simulator->Keyboard('q'));
    // The time keys and 'q' are handled by the simulator and still passed on to the script, in the
    // order they were pressed.
    EXPECT_EQ(Printed(), "key z\nkey z\nkey c\nkey c\nkey x\nkey a\nkey q\n");
    EXPECT_TRUE(errors.empty());
}

TEST_F(SimulatorTest, EveryKeyReachesKeyboardAsAOneCharacterString) {
    // The missing Lua function shows up as an entry in errors rather than stopping the test.
    simulator->Keyboard('a'); // no keyboard function yet
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("attempt to call global 'keyboard' (a nil value)"));
    // Cleared so the later checks see only errors raised by the keys below.
    errors.clear();
    ASSERT_TRUE(Run("function keyboard(k) print(#k, string.byte(k)) end"));
    // A quote, a backslash, Enter, Ctrl+J and Ctrl+@ once broke the source the key was pasted into.
    const unsigned char keys[] = {'"', '\\', '\r', '\n', '\0', '\'', ']', 0xE9};
    // Each key arrives as a string of length 1 whose byte is the key itself: 0xE9 prints as 233
    // and the NUL key as 0.
    for (unsigned char key : keys)
        simulator->Keyboard(key);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(Printed(), "1 34\n1 92\n1 13\n1 10\n1 0\n1 39\n1 93\n1 233\n");
}

TEST_F(SimulatorTest, DisplayKeysBroadcastFlippedFlags) {
    ASSERT_TRUE(Run("function keyboard() end planet = Planet:new() GetScene():AddChild(planet)"));
    Planet* planet = Global<Planet>("planet");
    // 'h' flips the simulator's head-light flag from 0 to 1 and writes it onto the planet.
    simulator->Keyboard('h');
    EXPECT_EQ(planet->head_light, 1);
    // 'n' and 'o' flip the name and orbit flags from 1 to 0.
    simulator->Keyboard('n');
    simulator->Keyboard('o');
    EXPECT_EQ(planet->name_show, 0);
    EXPECT_EQ(planet->orbit_show, 0);
    // The flags are the simulator's own: a script change to the planet does not feed back.
    planet->name_show = 0;
    // The simulator's own name flag is 0 after the first 'n', so this press sets 1 and overwrites
    // the planet's value.
    simulator->Keyboard('n');
    EXPECT_EQ(planet->name_show, 1);
    simulator->Keyboard('h');
    EXPECT_EQ(planet->head_light, 0);
    ASSERT_TRUE(Run("planet:delete()"));
}

TEST_F(SimulatorTest, ObjectListIsThePreOrderOfTheTreeAndKeepsTheCurrentObject) {
    ASSERT_TRUE(Run(R"(
        function keyboard(k) if k == "d" then b:delete() end end
        a = TDObject:new() b = TDObject:new() c = TDObject:new() d = TDObject:new()
        GetScene():AddChild(a)
        a:AddChild(b)
        b:AddChild(c)
        GetScene():AddChild(d)
    )"));
    // Rebuilt after the script changed the tree; the list starts at the origin and visits each
    // parent before its children: origin, a, b, c, d.
    simulator->RebuildObjectList();
    std::vector<TDObject*> order;
    for (const auto& ref : simulator->ObjectList())
        order.push_back(ref.get());
    EXPECT_EQ(order, (std::vector<TDObject*>{&simulator->origin, Global<TDObject>("a"), Global<TDObject>("b"),
                                             Global<TDObject>("c"), Global<TDObject>("d")}));
    simulator->Special(GLUT_KEY_LEFT); // wraps to the last entry
    EXPECT_EQ(simulator->Current(), Global<TDObject>("d"));
    simulator->Keyboard('d'); // deletes b: c drops out with it, d stays current
    // Five entries minus b and its child c leaves origin, a and d.
    EXPECT_EQ(simulator->ObjectList().size(), 3u);
    EXPECT_EQ(simulator->Current(), Global<TDObject>("d"));
    // Moving right from d, the last entry, wraps to the origin.
    simulator->Special(GLUT_KEY_RIGHT);
    EXPECT_EQ(simulator->Current(), &simulator->origin);
    ASSERT_TRUE(Run("a:delete() c:delete() d:delete()"));
}

TEST_F(SimulatorTest, ArrowKeysSendTheCameraAndNameThePanel) {
    ASSERT_TRUE(Run(R"(
        planet = Planet:new()
        planet:SetupName("火星")
        planet.r = 30
        planet:CalcOrbit(0)
        GetScene():AddChild(planet)
        camera = GetCamera()
        camera:DefaultLookPos(TDVECTOR(5, 5, 5))
    )"));
    // The arguments set stereo, stereo_shift and stereo_swap, as the next test's checks show.
    simulator->FinishStartUp(0, 1.0, 1.0);
    // Start-up ends following the origin, whatever the script chose.
    EXPECT_EQ(simulator->camera.LookObject(), &simulator->origin);
    // The list holds only the origin and the planet, so moving right selects the planet and the
    // panel takes its name.
    simulator->Special(GLUT_KEY_RIGHT);
    EXPECT_EQ(simulator->panel.Name(), "火星");
    EXPECT_TRUE(simulator->camera.gliding);
    const TDVECTOR before = Global<Planet>("planet")->Position();
    for (int i = 0; i < 31; ++i)
        simulator->Tick();
    // Nothing in the scene moved during the glide.
    EXPECT_DOUBLE_EQ(Global<Planet>("planet")->Position().y, before.y);
    // The 32nd tick comes after the glide: the look point sits about 30 out on x, the orbit radius
    // r the script gave the planet.
    simulator->Tick();
    EXPECT_NEAR(simulator->camera.LookPoint().x, 30, 0.1); // the planet moved on by one tick
    // Moving right from the planet wraps to the origin, which has no name.
    simulator->Special(GLUT_KEY_RIGHT);
    EXPECT_EQ(simulator->panel.Name(), "");
    ASSERT_TRUE(Run("planet:delete()"));
    // The camera followed the deleted planet's place only; the next tick must not touch it.
    simulator->Tick();
}

TEST_F(SimulatorTest, StartUpGlidesFromTheScriptsChoiceAndConfigurationWins) {
    ASSERT_TRUE(Run(R"(
        planet = Planet:new()
        GetScene():AddChild(planet)
        local camera = GetCamera()
        camera:DefaultLookObject(planet)
        camera.stereo_swap = 1
        camera.stereo_shift = 3
    )"));
    // The configuration values replace the script's stereo_swap of 1 and stereo_shift of 3.
    simulator->FinishStartUp(1, 0.5, -1.0);
    EXPECT_TRUE(simulator->camera.gliding);
    // Although the script chose the planet, the start-up glide ends on the origin.
    EXPECT_EQ(simulator->camera.GlideTarget(), &simulator->origin);
    EXPECT_DOUBLE_EQ(simulator->camera.stereo_swap, -1);
    EXPECT_DOUBLE_EQ(simulator->camera.stereo_shift, 0.5);
    EXPECT_EQ(simulator->stereo, 1);
    EXPECT_DOUBLE_EQ(simulator->timeStep, Simulator::kTimeStep);
    ASSERT_TRUE(Run("planet:delete()"));
}

TEST_F(SimulatorTest, PromptRunsEachLineUntilExit) {
    std::istringstream in("x = 41\nprint(x + 1)\nexit\nprint('after')\n");
    std::ostringstream out;
    simulator->RunPrompt(in, out);
    // Only the banner goes to out; the script's own print output is collected by Printed.
    EXPECT_EQ(out.str(), "intput Lua script for whirlsim - exit is command to run whirlsim.:\n");
    EXPECT_EQ(Printed(), "42\n");
    ASSERT_EQ(errors.size(), 1u); // "exit" itself is a syntax error
    EXPECT_THAT(errors[0], HasSubstr("'=' expected"));
    // The end of the input also ends the prompt.
    std::istringstream empty("print('last')");
    // A last line without a newline still runs, and Printed keeps the earlier output.
    simulator->RunPrompt(empty, out);
    EXPECT_EQ(Printed(), "42\nlast\n");
}

TEST_F(SimulatorTest, ShutdownRunsDestroyAndCollectsOwnedObjects) {
    ASSERT_TRUE(Run(R"(
        made = Planet:new()
        owned = Planet:new()
        tolua.takeownership(owned)
        GetScene():AddChild(made)
        GetScene():AddChild(owned)
        function destroy() made:delete() end
    )"));
    // References are taken before reset because the script globals are unreachable afterwards;
    // each turns null once its object is destroyed.
    const ObjectRef made = Global<Planet>("made")->Ref();
    const ObjectRef owned = Global<Planet>("owned")->Ref();
    // Destroying the simulator runs the script's destroy, which deletes made, while owned goes
    // with the Lua state that took ownership of it.
    simulator.reset();
    EXPECT_EQ(made.get(), nullptr);
    EXPECT_EQ(owned.get(), nullptr);
    EXPECT_EQ(Simulator::Instance(), nullptr);
}

TEST_F(SimulatorTest, MouseDragsPanWithLeftAndZoomWithRight) {
    simulator->Mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, 100);
    simulator->Motion(350, 100);
    // A 250-pixel horizontal drag with the left button gives p of -0.5.
    EXPECT_DOUBLE_EQ(simulator->camera.p, -0.5);
    simulator->Mouse(GLUT_LEFT_BUTTON, GLUT_UP, 350, 100);
    simulator->Mouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 0, 0);
    simulator->Motion(0, 50);
    // A 50-pixel downward drag with the right button gives r of 15.
    EXPECT_DOUBLE_EQ(simulator->camera.r, 15);
    // With both buttons held the zoom sees no movement: the pan stored the position first.
    simulator->Mouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 0, 50);
    simulator->Motion(0, 100);
    EXPECT_DOUBLE_EQ(simulator->camera.r, 15);
    EXPECT_DOUBLE_EQ(simulator->camera.t, 0.1);
}
