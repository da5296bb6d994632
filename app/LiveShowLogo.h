#pragma once

#include <QPixmap>
#include <QSize>

// The show's logo for the souvenir layout, painted by the program: a spiral galaxy beside
// the program's name, on the panel's dark blue.
QPixmap paintLiveShowLogo(QSize size);
