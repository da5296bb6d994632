#include "TAboutBox.h"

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
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* product = new QLabel("Astervane2", this);
    product->setObjectName("ProductName");
    QFont big = product->font();
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    product->setFont(big);
    auto* version = new QLabel("Version 2.7.4  with CubeMap Export", this);
    version->setObjectName("Version");
    auto* heading = new QLabel("出典・協力 (敬称略)", this);
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName("Comments");
    memo->setReadOnly(true);
    memo->setPlainText(
        "恒星: ESA 1997, The Hipparcos and Tycho Catalogues, ESA SP-1200 (CDS I/239)。\n"
        "視線速度: Gontcharov G.A. 2006, Pulkovo Compilation of Radial Velocities for 35493 Hipparcos "
        "Stars in a Common System, Astron. Lett. 32, 759 (CDS III/252)。\n"
        "散開星団: Dias, Alessi, Moitinho & Lepine 2002, New catalog of optically visible open clusters "
        "and candidates, A&A 389, 871 (DAML02)。\n"
        "近傍銀河: Extragalactic Distance Database (EDD), HyperLEDA, the Catalog and Atlas of the Local "
        "Volume Galaxies (LVG), OpenNGC。\n"
        "星の色温度: Ballesteros F.J. 2012, New insights into black bodies, EPL 97, 34008。\n"
        "色の計算: CIE 1931 2° 標準観測者の等色関数。\n"
        "星座線: IAU / Sky & Telescope の星座図 (A. MacRobert, Sky & Telescope; D. Ford による HIP 番号への"
        "書き起こし)、CC BY 4.0 (https://www.iau.org/public/themes/constellations/)。星座名・星名の日本語表記は"
        "本プロジェクトによる。\n"
        "星の名前: IAU Catalog of Star Names, IAU Working Group on Star Names (WGSN)、CC BY "
        "(https://www.iau.org/public/themes/naming_stars/)。\n"
        "カタログの提供に感謝します: CDS, Strasbourg。");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText("OK");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    auto* names = new QVBoxLayout;
    names->addWidget(product);
    names->addWidget(version);
    top->addLayout(names, 1);
    layout->addLayout(top);
    layout->addWidget(heading);
    layout->addWidget(memo, 1);
    layout->addWidget(buttons);
    resize(420, 320);
    setFixedSize(size());
}
