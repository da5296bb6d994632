// SPDX-License-Identifier: GPL-3.0-or-later
// The manual beside the program: a PDF that a reader opens, with every chapter in it.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QString run(const QString& program, const QStringList& arguments, int* exitCode) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(Manual, OpensInAPdfReaderAndHasEveryChapter) {
    const QString manual = QStringLiteral(ASTERVANE_BIN_DIR "/Astervane2.pdf");
    ASSERT_TRUE(QFile::exists(manual));
    int code = 0;
    const QString info = run("pdfinfo", {manual}, &code);
    ASSERT_EQ(code, 0) << "pdfinfo reads it";
    const auto pages = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    ASSERT_TRUE(pages.hasMatch());
    EXPECT_GE(pages.captured(1).toInt(), 10);

    // Text taken out of a PDF may spell some kanji with their compatibility forms.
    const QString text = run("pdftotext", {manual, "-"}, &code).normalized(QString::NormalizationForm_KC);
    ASSERT_EQ(code, 0);
    const QDir chapters(QStringLiteral(ASTERVANE_MANUAL_CHAPTERS));
    const QStringList files = chapters.entryList({"*.md"}, QDir::Files, QDir::Name);
    EXPECT_GE(files.size(), 11);
    for (const QString& name : files) {
        QFile file(chapters.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The chapter's heading, without its number.
        QString title = QString::fromUtf8(file.readLine()).trimmed();
        title.remove(QRegularExpression("^#\\s+(\\d+\\.\\s+)?"));
        EXPECT_TRUE(text.contains(title.normalized(QString::NormalizationForm_KC))) << title.toStdString();
    }
}
