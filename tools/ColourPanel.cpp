/*
 * Shows a colour in a sunken frame; a left click released inside it opens a colour dialog seeded
 * with the current colour and emits chosen with the pick.
 */
#include "ColourPanel.h"

#include <QColorDialog>
#include <QMouseEvent>

ColourPanel::ColourPanel(const char* name, QWidget* parent) : QFrame(parent) {
    setObjectName(QString::fromLatin1(name));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setAutoFillBackground(true);
    setMinimumSize(40, 18);
    setCursor(Qt::PointingHandCursor);
}

void ColourPanel::setColour(const QColor& colour) {
    colour_ = colour;
    // The colour is painted through the Window role because the frame fills its own background.
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

void ColourPanel::choose(const QColor& colour) {
    setColour(colour);
    emit chosen(colour);
}

void ColourPanel::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    const QColor picked = QColorDialog::getColor(colour_, this);
    // A cancelled dialog returns an invalid colour, which leaves the panel unchanged.
    if (picked.isValid()) choose(picked);
}
