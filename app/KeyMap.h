#pragma once

#include <Qt>

// Virtual key codes the keyboard commands are written in, from Qt's key codes. This is
// the one place that maps between the two.
namespace vk {
inline constexpr int Back = 8, Return = 13, Space = 32, Left = 37, Up = 38, Right = 39, Down = 40, Delete = 46,
                     L = 76, M = 77, P = 80, R = 82, Multiply = 106, F1 = 112, F12 = 123;

// 0 for keys the commands do not use.
inline int fromQt(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
    case Qt::Key_Backspace: return Back;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Return;
    case Qt::Key_Space: return Space;
    case Qt::Key_Left: return Left;
    case Qt::Key_Up: return Up;
    case Qt::Key_Right: return Right;
    case Qt::Key_Down: return Down;
    case Qt::Key_Delete: return Delete;
    case Qt::Key_L: return L;
    case Qt::Key_M: return M;
    case Qt::Key_P: return P;
    case Qt::Key_R: return R;
    // Only the numeric pad's asterisk is the multiply key.
    case Qt::Key_Asterisk: return (modifiers & Qt::KeypadModifier) ? Multiply : 0;
    case Qt::Key_F1: return F1;
    case Qt::Key_F12: return F12;
    default: return 0;
    }
}
} // namespace vk
