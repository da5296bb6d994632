// Screen save and print: the picture of the client area, a BMP file, a page of PDF.
#include "RecorderFixture.h"
#include "ScreenCapture.h"

#include <QFile>
#include <QPrinter>

TEST_F(RecorderTest, SavedAndPrintedPictureIsTheView) {
    // The picture covers the client area only, so its size is the view's size.
    const QImage picture = form->captureClientImage();
    EXPECT_EQ(picture.width(), viewSize().width());
    EXPECT_EQ(picture.height(), viewSize().height());

    QString reason;
    const QString bmp = QString::fromStdString((dir / "Astervane.bmp").string());
    ASSERT_TRUE(screencapture::saveBmp(bmp, picture, &reason)) << reason.toStdString();
    const QImage saved(bmp);
    EXPECT_EQ(saved.size(), picture.size());
    // A single pixel is compared, so the BMP must keep both the position and the colour.
    EXPECT_EQ(saved.pixel(10, 10), picture.pixel(10, 10));
    // A missing folder makes the save fail and fill in a reason.
    EXPECT_FALSE(
        screencapture::saveBmp(QString::fromStdString((dir / "no" / "x.bmp").string()), picture, &reason));
    EXPECT_FALSE(reason.isEmpty());

    // A PDF file stands in for a real printer, and it must begin with the %PDF header.
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = QString::fromStdString((dir / "page.pdf").string());
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(screencapture::print(printer, picture, &reason)) << reason.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    // The picture fills the page inside 40-unit margins.
    EXPECT_EQ(screencapture::printTarget(QRect(0, 0, 1000, 1400)), QRect(QPoint(40, 40), QPoint(960, 1360)));
}
