#pragma once

#include "FrameImage.h"

// Reads a block of the current GL read buffer (the back buffer before the swap, so the image
// is the one just drawn) into a top-down RGB image. x, y: lower-left corner in GL window
// coordinates.
void readViewPixels(int x, int y, int width, int height, FrameImage& out);
