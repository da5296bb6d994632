#pragma once

#include <QColor>
#include <QFrame>

// A panel showing a colour; a click opens the colour dialog with it, and a colour chosen there
// becomes the panel's and is reported.
class ColourPanel : public QFrame {
    Q_OBJECT
public:
    explicit ColourPanel(const char* name, QWidget* parent = nullptr);
    QColor colour() const { return colour_; }
    // Shows a colour without reporting it.
    void setColour(const QColor& colour);
    // Takes a colour as the dialog's OK does.
    void choose(const QColor& colour);

signals:
    void chosen(const QColor& colour);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor colour_;
};
