#pragma once

#include <QWidget>

// A pair of small arrow buttons beside a field: up steps by +1, down by −1.
class UpDownButtons : public QWidget {
    Q_OBJECT
public:
    explicit UpDownButtons(const char* name, QWidget* parent = nullptr);
    void stepUp() { emit stepped(+1); }
    void stepDown() { emit stepped(-1); }

signals:
    void stepped(int by);
};
