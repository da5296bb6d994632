#pragma once

// One hidden-by-nothing GLUT window for the whole test program: drawing, GL state set by the
// simulator and light set-up all need a current context. Tests run under Xvfb.
void EnsureGlContext();
