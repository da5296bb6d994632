/*
 * A framed panel that acts as a push button. A left press sinks its bevel. A left release raises
 * it again and emits clicked only if the pointer is still inside. While sunken, paintEvent draws
 * the caption centred and shifted one pixel right and down.
 */
#include "LivePanelButton.h"

#include <QMouseEvent>
#include <QPainter>

LivePanelButton::LivePanelButton(const char* name, const QString& caption, QWidget* parent)
    : QFrame(parent), caption_(caption) {
    setObjectName(QString::fromLatin1(name));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setCursor(Qt::PointingHandCursor);
}

QString LivePanelButton::caption() const {
    return caption_;
}

void LivePanelButton::setCaption(const QString& caption) {
    // An unchanged caption skips the repaint.
    if (caption_ == caption) return;
    caption_ = caption;
    update();
}

void LivePanelButton::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    // A pressed button's caption moves with its face.
    const int shift = frameShadow() == QFrame::Sunken ? 1 : 0;
    painter.drawText(contentsRect().translated(shift, shift), Qt::AlignCenter, caption_);
}

void LivePanelButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setFrameShadow(QFrame::Sunken);
}

void LivePanelButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    setFrameShadow(QFrame::Raised);
    // The release position is in the widget's own coordinates, so rect() is the test. Dragging off
    // before release still raises the bevel but emits no click.
    if (rect().contains(event->position().toPoint())) emit clicked();
}

void LivePanelButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click presses the button again; it is no layout switch.
    mousePressEvent(event);
}
