#pragma once

#include <QDialog>

// Version information and the sources of the catalogues.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
};
