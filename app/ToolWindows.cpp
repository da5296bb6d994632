// The tool windows of the main window: the constellation window and the star window.
#include "ExportPage.h"
#include "TSDIAppForm.h"

#include <QVBoxLayout>

void TSDIAppForm::createToolWindows() {
    // Until the star window carries the export page, the page stands in a tool window of its
    // own, shown at start when ASTERVANE_EXPORT_PAGE is set.
    exportWindow_ = new QWidget(this, Qt::Tool);
    exportWindow_->setObjectName("ExportPageWindow");
    exportWindow_->setWindowTitle("書き出し");
    auto* layout = new QVBoxLayout(exportWindow_);
    layout->setContentsMargins(0, 0, 0, 0);
    exportPage_ = new ExportPage(toolSettings, *recorder_, exportWindow_);
    layout->addWidget(exportPage_);
    if (qEnvironmentVariableIsSet("ASTERVANE_EXPORT_PAGE")) exportWindow_->show();
}

void TSDIAppForm::reloadToolWindows() {
    if (exportPage_) exportPage_->reload();
}
