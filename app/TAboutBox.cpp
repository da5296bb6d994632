// SPDX-License-Identifier: GPL-3.0-or-later
#include "TAboutBox.h"

#include "Credits.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName("AboutBox");
    setWindowTitle("Astervaneについて");
    setModal(true);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);

    auto* layout = new QVBoxLayout(this);
    auto* icon = new QLabel(this);
    // The current style's information icon, drawn at 32 by 32 pixels.
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* product = new QLabel("Astervane2", this);
    product->setObjectName("ProductName");
    QFont big = product->font();
    // The product name is 1.6 times the label's default size, so 9 points becomes 14.4 points.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    product->setFont(big);
    auto* version = new QLabel("Version 2.7.4  with CubeMap Export", this);
    version->setObjectName("Version");
    auto* heading = new QLabel("出典・協力 (敬称略)", this);
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName("Comments");
    memo->setReadOnly(true);
    // The same credits as data/LICENSES.md and the manual: one text, compiled in.
    memo->setPlainText(QString::fromUtf8(kCredits));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    // Setting the text explicitly keeps the button reading "OK" whatever the platform's button
    // text would be.
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    // These two layouts have no parent yet; adding them to layout makes the dialog own them.
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    auto* names = new QVBoxLayout;
    names->addWidget(product);
    names->addWidget(version);
    // Stretch factor 1 gives the name column all the width the icon does not need.
    top->addLayout(names, 1);
    layout->addLayout(top);
    layout->addWidget(heading);
    // The credits box takes all the height left over.
    layout->addWidget(memo, 1);
    layout->addWidget(buttons);
    resize(520, 400);
    // The dialog is fixed at 520 by 400 pixels, so the user cannot resize it.
    setFixedSize(size());
}
