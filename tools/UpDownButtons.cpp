/*
 * Builds a gapless, marginless column of two arrow buttons, up above down, that emit stepped(+1)
 * and stepped(-1); holding a button repeats the signal through auto-repeat.
 */
#include "UpDownButtons.h"

#include <QToolButton>
#include <QVBoxLayout>

UpDownButtons::UpDownButtons(const char* name, QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (auto [arrow, by] : {std::pair{Qt::UpArrow, +1}, std::pair{Qt::DownArrow, -1}}) {
        auto* button = new QToolButton;
        // Each button is named after the widget, with "Up" or "Down" appended.
        button->setObjectName(objectName() + (by > 0 ? "Up" : "Down"));
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFixedSize(18, 11);
        connect(button, &QToolButton::clicked, this, [this, by = by] { emit stepped(by); });
        layout->addWidget(button);
    }
}
