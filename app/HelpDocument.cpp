// SPDX-License-Identifier: GPL-3.0-or-later
// The help command: the manual beside the program, opened in the desktop's PDF viewer.
#include "TSDIAppForm.h"

#include <QMessageBox>
#include <QProcess>

void TSDIAppForm::HelpTopicsExecute() {
    const QString document = QString::fromStdString(helpDocument.string());
    std::error_code ec;
    if (!std::filesystem::is_regular_file(helpDocument, ec)) {
        QMessageBox::information(this, "Astervane2", "ヘルプ文書が見つかりません。\n\n" + document);
        return;
    }
    // xdg-open hands the document to the desktop's PDF viewer and fails when there is none;
    // its arguments go to it as a list, never through a shell.
    auto* opener = new QProcess(this);
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    connect(opener, &QProcess::errorOccurred, this, [this, opener, document](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        QMessageBox::information(this, "Astervane2",
                                 "ヘルプ文書を開くプログラム (xdg-open) が見つかりません。\n\n" + document +
                                     "\n\nxdg-utils と PDF ビューアーをインストールしてください。");
        opener->deleteLater();
    });
    connect(opener, &QProcess::finished, this,
            [this, opener, document](int code, QProcess::ExitStatus status) {
                if (status == QProcess::NormalExit && code != 0)
                    QMessageBox::information(this, "Astervane2",
                                             QString("ヘルプ文書を開ける PDF ビューアーが見つかりません "
                                                     "(xdg-open の終了コード %1)。\n\n%2\n\n"
                                                     "PDF ビューアーをインストールしてください。")
                                                 .arg(code)
                                                 .arg(document));
                opener->deleteLater();
            });
    opener->start("xdg-open", {document});
}
