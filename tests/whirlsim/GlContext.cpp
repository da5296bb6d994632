#include "GlContext.h"

#include <GL/freeglut.h>

void EnsureGlContext() {
    static bool created = false;
    if (created) return;
    int argc = 1;
    char name[] = "whirlsim_tests";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutCreateWindow("whirlsim tests");
    created = true;
}
