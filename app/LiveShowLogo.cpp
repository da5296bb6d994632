/*
 * Paints the show's logo in code on the panel's dark blue: a tilted spiral galaxy, two small
 * cross-shaped stars, and the program's name as an outlined, gradient-filled path with a line
 * under it. Every size and place is a fraction of the pixmap height, so the picture scales with
 * it. The name starts 1.15 heights from the left, just right of the galaxy.
 */
#include "LiveShowLogo.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

// Two logarithmic spiral arms of small dots around a bright core, tilted like a galaxy seen
// at an angle.
void paintGalaxy(QPainter& p, QPointF centre, double radius) {
    // Saving here and restoring at the end keeps the galaxy's rotation and squash off the stars
    // and text painted after it.
    p.save();
    p.translate(centre);
    p.rotate(-20);
    // Squashing the height to 0.55 turns the round halo and arms into an ellipse, like a disc seen
    // at an angle.
    p.scale(1.0, 0.55);
    QRadialGradient halo(QPointF(0, 0), radius);
    halo.setColorAt(0.0, QColor(255, 250, 225, 255));
    halo.setColorAt(0.25, QColor(190, 210, 255, 170));
    halo.setColorAt(1.0, QColor(40, 80, 160, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(QPointF(0, 0), radius, radius);
    for (int arm = 0; arm < 2; ++arm) {
        for (int i = 0; i < 60; ++i) {
            const double t = i / 60.0 * 2.6 * M_PI;
            // The arm grows from 0.12 radius by e^(0.28 t). The loop ends once r passes the halo,
            // at about t 7.57. With a step of 2.6π/60 (about 0.136), that is after roughly 56 of
            // the 60 dots.
            const double r = radius * 0.12 * std::exp(0.28 * t);
            if (r > radius) break;
            // The second arm is the first one turned half a circle.
            const double a = t + arm * M_PI;
            // Alpha fades from 250 at the core to 20 at the halo's edge.
            const int alpha = int(230 * (1 - r / radius)) + 20;
            p.setBrush(QColor(200, 225, 255, alpha));
            // The dot radius shrinks from 1.6 at the core to 0.8 at the rim.
            const double dot = 1.6 * (1 - 0.5 * r / radius);
            p.drawEllipse(QPointF(r * std::cos(a), r * std::sin(a)), dot, dot);
        }
    }
    p.restore();
}

void paintStar(QPainter& p, QPointF at, double size) {
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.drawLine(at - QPointF(size, 0), at + QPointF(size, 0));
    p.drawLine(at - QPointF(0, size), at + QPointF(0, size));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(at, 0.9, 0.9);
}

} // namespace

QPixmap paintLiveShowLogo(QSize size) {
    QPixmap logo(size);
    logo.fill(QColor(0, 41, 64));
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    const double h = size.height();
    paintGalaxy(p, QPointF(h * 0.55, h * 0.5), h * 0.5);
    paintStar(p, QPointF(size.width() - 12, h * 0.25), 3);
    paintStar(p, QPointF(h * 1.15, h * 0.2), 2);

    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPixelSize(int(h * 0.62));
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    // Building the text as a path lets it be stroked with a dark outline and filled with the
    // vertical gradient in one drawPath.
    QPainterPath name;
    const double left = h * 1.15;
    name.addText(QPointF(left, h * 0.72), font, QStringLiteral("Astervane"));
    QLinearGradient fill(QPointF(0, h * 0.15), QPointF(0, h * 0.8));
    fill.setColorAt(0, QColor(255, 255, 255));
    fill.setColorAt(1, QColor(120, 180, 255));
    p.setPen(QPen(QColor(0, 20, 40), 1.2));
    p.setBrush(fill);
    p.drawPath(name);
    // An orbit under the name.
    p.setPen(QPen(QColor(120, 180, 255, 160), 1));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(left, h * 0.86), QPointF(size.width() - 6, h * 0.86));
    return logo;
}
