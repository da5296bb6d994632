// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers of the main-window tests: a small star table, files, and answering the dialogs a
// command opens (message boxes and file dialogs run their own event loops).
#include "TSDIAppForm.h"
#include "TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <fstream>
#include <memory>

namespace windowtest {

inline TSDIAppForm::Tables fixtureTables() {
    TSDIAppForm::Tables t;
    t.stars = testsupport::fixtureTable({{32349, 101.28f, -16.71f, 2.637f, -1.44f}, {1, 0, 0, 100}});
    return t;
}

inline void writeFile(const std::filesystem::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary) << s;
}

inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Waits (in the dialog's own event loop) for the next modal dialog of type Dialog, then
// runs answer on it once.
template <class Dialog, class Answer> void whenDialogOpens(Answer answer) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (!timer->isActive()) return; // a timeout already queued when the dialog was answered
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

// Answers the next message box with button and keeps its text.
inline std::shared_ptr<QString> answerMessageBox(QMessageBox::StandardButton button = QMessageBox::Ok) {
    auto text = std::make_shared<QString>();
    whenDialogOpens<QMessageBox>([text, button](QMessageBox* box) {
        *text = box->text();
        if (QAbstractButton* b = box->button(button))
            b->click();
        else
            box->accept();
    });
    return text;
}

// Chooses path with the filter at filterIndex in the next file dialog, or cancels it.
inline void answerFileDialog(const std::filesystem::path& path, int filterIndex, bool cancel = false) {
    whenDialogOpens<QFileDialog>([path, filterIndex, cancel](QFileDialog* dialog) {
        if (cancel) {
            dialog->reject();
            return;
        }
        dialog->selectNameFilter(dialog->nameFilters().value(filterIndex));
        dialog->selectFile(QString::fromStdString(path.string()));
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

} // namespace windowtest
