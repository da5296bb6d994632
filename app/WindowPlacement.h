// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>

// Where a window restored from the settings goes: the place and size it had, unless that
// cannot be seen or used. A size of 0 or less takes fallbackSize, a size below minimum grows
// to it, and a window larger than its screen shrinks to the screen. A window of which too
// little would show on any screen (a screen since unplugged, a hand-edited position) moves
// onto the screen nearest to it, as little as it must. screens: the available geometry of
// each screen, the primary first.
QRect visiblePlacement(QPoint wantedPlace, QSize wantedSize, QSize fallbackSize, QSize minimum,
                       const QList<QRect>& screens);

// The same with the screens of this desktop.
QRect visiblePlacement(QPoint wantedPlace, QSize wantedSize, QSize fallbackSize, QSize minimum);
