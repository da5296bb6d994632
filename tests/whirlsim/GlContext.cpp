#include "GlContext.h"

#include <GL/freeglut.h>

#include <cstdlib>

void EnsureGlContext() {
    static bool created = false;
    if (created) return;
    int argc = 1;
    char name[] = "whirlsim_tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    static int window = glutCreateWindow("whirlsim tests");
    // Closing the window and GLUT before the program ends lets the GL driver free its buffers.
    std::atexit([] {
        glutDestroyWindow(window);
        glutExit();
    });
    created = true;
}
