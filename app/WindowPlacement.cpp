// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

// How much of a window must show for it to count as visible: enough to grab and move it.
constexpr int kVisibleWidth = 100, kVisibleHeight = 50;

long long visibleArea(const QRect& window, const QRect& screen) {
    const QRect common = window.intersected(screen);
    return common.isEmpty() ? 0 : (long long)common.width() * common.height();
}

bool enoughShows(const QRect& window, const QRect& screen) {
    const QRect common = window.intersected(screen);
    // The top edge (title bar) must be on the screen too.
    return common.width() >= std::min(window.width(), kVisibleWidth) &&
           common.height() >= std::min(window.height(), kVisibleHeight) && window.top() >= screen.top() &&
           window.top() <= screen.bottom() - std::min(window.height(), kVisibleHeight);
}

int clampInto(int start, int length, int lo, int hi) {
    return std::max(lo, std::min(start, hi - length + 1));
}

} // namespace

QRect visiblePlacement(QPoint wantedPlace, QSize wantedSize, QSize fallbackSize, QSize minimum,
                       const QList<QRect>& screens) {
    // Far beyond any desktop, and small enough that no rectangle arithmetic overflows.
    constexpr int kFar = 1000000;
    const QPoint place(std::clamp(wantedPlace.x(), -kFar, kFar), std::clamp(wantedPlace.y(), -kFar, kFar));
    QSize size = wantedSize.boundedTo(QSize(kFar, kFar));
    if (size.width() <= 0) size.setWidth(fallbackSize.width());
    if (size.height() <= 0) size.setHeight(fallbackSize.height());
    size = size.expandedTo(minimum);
    if (screens.isEmpty()) return QRect(place, size);

    QRect window(place, size);
    // The screen under the window's top-left corner; else the one that shows most of it; else
    // the nearest.
    auto nearest =
        std::find_if(screens.begin(), screens.end(), [&](const QRect& s) { return s.contains(place); });
    if (nearest == screens.end())
        nearest = std::max_element(screens.begin(), screens.end(), [&](const QRect& a, const QRect& b) {
            const long long va = visibleArea(window, a), vb = visibleArea(window, b);
            if (va != vb) return va < vb;
            return (a.center() - window.center()).manhattanLength() >
                   (b.center() - window.center()).manhattanLength();
        });
    const QRect screen = *nearest;
    window.setSize(window.size().boundedTo(screen.size()).expandedTo(minimum.boundedTo(screen.size())));
    if (!enoughShows(window, screen)) {
        window.moveLeft(clampInto(window.left(), window.width(), screen.left(), screen.right()));
        window.moveTop(clampInto(window.top(), window.height(), screen.top(), screen.bottom()));
    }
    return window;
}

QRect visiblePlacement(QPoint wantedPlace, QSize wantedSize, QSize fallbackSize, QSize minimum) {
    QList<QRect> screens;
    if (QScreen* primary = QGuiApplication::primaryScreen()) screens.append(primary->availableGeometry());
    for (QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen()) screens.append(s->availableGeometry());
    return visiblePlacement(wantedPlace, wantedSize, fallbackSize, minimum, screens);
}
