#pragma once

#include <QFrame>

// A panel that works as a button: pressing lowers its bevel, releasing raises it again, and
// a press and release over it is a click.
class LivePanelButton : public QFrame {
    Q_OBJECT
public:
    LivePanelButton(const char* name, const QString& caption, QWidget* parent);
    QString caption() const;
    void setCaption(const QString& caption);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QString caption_;
};
