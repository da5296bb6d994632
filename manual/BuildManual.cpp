// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the user manual: the chapters (Markdown, in order) become one PDF with a title page
// and a list of contents, each chapter starting on a new page.
//
//   astervane-manual OUTPUT.pdf CHAPTER.md...
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>

#include <cstdio>

namespace {

// The chapter's title: the text of its first heading.
QString titleOf(const QString& markdown) {
    for (const QString& line : markdown.split('\n'))
        if (line.startsWith("# ")) return line.mid(2).trimmed();
    return {};
}

void appendPageBreak(QTextCursor& cursor) {
    QTextBlockFormat format;
    format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(format);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: astervane-manual OUTPUT.pdf CHAPTER.md...\n");
        return 2;
    }
    QStringList chapters, titles;
    for (int i = 2; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "astervane-manual: cannot read %s\n", argv[i]);
            return 1;
        }
        chapters.append(QString::fromUtf8(file.readAll()));
        titles.append(titleOf(chapters.last()));
    }

    QTextDocument manual;
    QFont font("Noto Sans CJK JP");
    font.setPointSizeF(10.5);
    manual.setDefaultFont(font);
    QTextCursor cursor(&manual);

    // Title page and contents.
    QString front = "# Astervane2 ユーザーマニュアル\n\nAstervane2 User Manual\n\nVersion 2.7.4\n\n## 目次 "
                    "(Contents)\n\n";
    // A title that starts with its number ("2. …") is not a numbered list inside the list.
    for (QString title : titles)
        front += "- " + title.replace(QRegularExpression("^(\\d+)\\. "), "\\1\\. ") + "\n";
    cursor.insertFragment(QTextDocumentFragment::fromMarkdown(front, QTextDocument::MarkdownDialectGitHub));

    for (const QString& chapter : chapters) {
        appendPageBreak(cursor);
        cursor.insertFragment(
            QTextDocumentFragment::fromMarkdown(chapter, QTextDocument::MarkdownDialectGitHub));
    }

    // Tables get thin rules and room around their text.
    for (QTextFrame* frame : manual.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat format = table->format();
            format.setCellPadding(4);
            format.setCellSpacing(0);
            format.setBorder(0.5);
            format.setBorderCollapse(true);
            table->setFormat(format);
        }

    QPdfWriter pdf(QString::fromLocal8Bit(argv[1]));
    pdf.setTitle("Astervane2 ユーザーマニュアル");
    pdf.setCreator("Astervane");
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    manual.print(&pdf);
    return 0;
}
