// SPDX-License-Identifier: GPL-3.0-or-later
// whirlsim: a solar-system simulator whose scene a Lua script builds.

#include "ConfigFile.h"
#include "ProgramDirectory.h"
#include "Simulator.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

// The simulator is created only after the window exists, because its constructor makes GL calls,
// and those need a current context.
Simulator* simulator = nullptr;

void OnDisplay() {
    simulator->Display();
}
void OnReshape(int w, int h) {
    simulator->Reshape(w, h);
}
void OnMouse(int button, int state, int x, int y) {
    simulator->Mouse(button, state, x, y);
}
void OnMotion(int x, int y) {
    simulator->Motion(x, y);
}
void OnSpecial(int key, int, int) {
    simulator->Special(key);
}

// The simulator is deleted first, so the script's destroy() runs before the window and the process
// end.
void OnKeyboard(unsigned char key, int, int) {
    if (simulator->Keyboard(key)) {
        delete simulator;
        simulator = nullptr;
        // Closing the window first lets the GL driver release its buffers.
        glutDestroyWindow(glutGetWindow());
        glutExit();
        std::exit(0);
    }
}

void OnTimer(int value) {
    simulator->Tick();
    // A GLUT timer fires once, so each tick registers the next one about 16 ms later and passes
    // value on unchanged.
    glutTimerFunc(16, OnTimer, value);
}

// A mode the display cannot give (typically stereo) would make window creation fail; ask first.
bool ModePossible(unsigned mode) {
    glutInitDisplayMode(mode);
    return glutGet(GLUT_DISPLAY_MODE_POSSIBLE) != 0;
}

} // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);

    // Changing directory lets the relative paths config.ini and whirlsim.lua resolve. The
    // error_code form keeps a failed change from throwing.
    const std::string directory = WorkingDirectory(ProgramDirectory(argv[0]));
    std::error_code error;
    std::filesystem::current_path(directory, error);
    int stereo = 0;
    double shift = 1.0;
    double swap = 1.0;
    ConfigFile config;
    config.BindInt("stereo", &stereo);
    config.BindReal("shift", &shift);
    config.BindReal("swap", &swap);
    config.ReadFile("config.ini");

    // If even the mono mode with alpha is not possible, alpha is dropped.
    unsigned mode = GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH;
    // A stereo request the display cannot satisfy opens a mono window instead.
    const bool stereoWindow = stereo != 0 && ModePossible(mode | GLUT_STEREO);
    if (stereoWindow)
        mode |= GLUT_STEREO;
    else if (!ModePossible(mode))
        mode &= ~unsigned(GLUT_ALPHA);
    glutInitDisplayMode(mode);
    glutInitWindowPosition(100, 100);
    glutInitWindowSize(800, 600);
    glutCreateWindow(argv[0]);
    // Closing the window returns from glutMainLoop, so the delete below still runs the destructor.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);

    simulator = new Simulator();
    if (argc > 1) {
        std::printf("Current Diretory is : %s\n", directory.c_str());
        std::fflush(stdout);
        std::filesystem::current_path(directory, error);
        simulator->Script().SetGlobalString("whirlsim_parameter", argv[1]);
        simulator->Script().RunFile("whirlsim.lua");
    } else {
        simulator->RunPrompt(std::cin, std::cout);
    }
    // Stereo is passed on only when the window really has stereo buffers, because Render draws to
    // GL_BACK_LEFT and GL_BACK_RIGHT.
    simulator->FinishStartUp(stereoWindow ? stereo : 0, shift, swap);

    glutDisplayFunc(OnDisplay);
    glutReshapeFunc(OnReshape);
    glutMouseFunc(OnMouse);
    glutMotionFunc(OnMotion);
    glutKeyboardFunc(OnKeyboard);
    glutSpecialFunc(OnSpecial);
    // The first tick is scheduled here, and OnTimer keeps rescheduling itself.
    glutTimerFunc(16, OnTimer, 1);
    glutMainLoop();

    delete simulator;
    simulator = nullptr;
    return 0;
}
