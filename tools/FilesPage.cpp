// The page "ファイル・色" (files and colours): the files loaded at start, the program the F1
// key starts, the colours of the selected star and of constellation lines being entered,
// and the full-screen and stereo options of the next start.
#include "THippToolForm.h"

#include "ColourPanel.h"
#include "HippUI.h"
#include "StarWindowHost.h"
#include "StarWindowSettings.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

// Filters for the file dialogs, separated by ";;" as QFileDialog expects; the first entry is the
// filter selected when the dialog opens.
const QString kConstellationFilter =
    "Astervane Constelation Data (*.avl);;太陽系シミュレータ星座線データ (*.cdf);;"
    "テキストファイル (*.txt);;すべてのファイル (*)";
const QString kStarNameFilter =
    "Astervane Star Name Data (*.avn);;テキストファイル (*.txt);;すべてのファイル (*)";

// The fourth byte, which buildFilesPage's handlers write as 255, is dropped; a colour built from
// three components is opaque.
QColor colourOf(const std::array<uint8_t, 4>& c) {
    return QColor(c[0], c[1], c[2]);
}

} // namespace

// Builds the auto-load paths group, the F1 program row, the colour panels and the two start-up
// boxes. Every control writes its own setting directly on each change, with no separate apply
// step.
void THippToolForm::buildFilesPage() {
    QWidget* page = addPage("TabSheet5", "ファイル・色");
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setVerticalSpacing(2);
    HippUI& e = engine_;

    auto* files = new QGroupBox("起動時のファイル自動読み出し");
    auto* f = new QGridLayout(files);
    f->setVerticalSpacing(2);
    // One row: caption, field and "..." button. Every text change of the field goes to store, so a
    // path chosen through the button, which reaches the field by setText, is stored the same way
    // as a typed one.
    auto pathRow = [&](QGridLayout* layout, int row, const QString& caption, const char* fieldName,
                       const char* buttonName, const QString& filter,
                       std::function<void(const QString&)> store) {
        auto* field = new QLineEdit;
        field->setObjectName(QString::fromLatin1(fieldName));
        connect(field, &QLineEdit::textChanged, this, std::move(store));
        auto* button = new QPushButton("...");
        button->setObjectName(QString::fromLatin1(buttonName));
        button->setFixedWidth(28);
        // filter is captured by value because some callers pass a temporary string.
        connect(button, &QPushButton::clicked, this, [this, field, filter] { chooseFile(field, filter); });
        layout->addWidget(label(nullptr, caption), row, 0);
        layout->addWidget(field, row, 1);
        layout->addWidget(button, row, 2);
    };
    pathRow(f, 0, "星座線ファイル", "EditAutoConsteFile", "Button1", kConstellationFilter,
            [this](const QString& t) { settings_.AutoConsteFile = t.toStdString(); });
    pathRow(f, 1, "星名称ファイル", "EditAutoStarNameFile", "ButtonAutoStarNameFile", kStarNameFilter,
            [this](const QString& t) { settings_.AutoStarNameFile = t.toStdString(); });
    grid->addWidget(files, 0, 0, 1, 4);
    auto* program = new QGridLayout;
    // Writes straight into the host's path through the reference externalProgramPath() returns,
    // not into settings_.
    pathRow(program, 0, "F1キーで起動するプログラム", "EditExecFilePathHIP", "ButtonExecFilePathHIP",
            "すべてのファイル (*)",
            [this](const QString& t) { host_.externalProgramPath() = t.toStdString(); });
    grid->addLayout(program, 1, 0, 1, 4);

    // Only a colour picked in the dialog (the chosen signal) reaches apply. setColour, which
    // loadFilesPage uses, shows a colour without emitting, so loading never writes back into the
    // engine.
    auto colourRow = [&](int row, int column, const QString& caption, const char* name,
                         std::function<void(const QColor&)> apply) {
        auto* panel = new ColourPanel(name);
        connect(panel, &ColourPanel::chosen, this, std::move(apply));
        grid->addWidget(label(nullptr, caption), row, column);
        grid->addWidget(panel, row, column + 1);
    };
    // Makes a handler that stores the picked colour as bytes with the fourth set to 255; target is
    // held by reference, so it has to outlive the panel.
    auto bytes = [](std::array<uint8_t, 4>& target) {
        return [&target](const QColor& c) {
            target = {uint8_t(c.red()), uint8_t(c.green()), uint8_t(c.blue()), 255};
        };
    };
    // The selected-star colour is kept as floats 0…1: a red of 128 is stored as 128/255 ≈ 0.502.
    colourRow(2, 0, "選択した星の色", "PanelSelectStarColor", [&e](const QColor& c) {
        e.selectionColour[0] = float(c.red() / 255.0);
        e.selectionColour[1] = float(c.green() / 255.0);
        e.selectionColour[2] = float(c.blue() / 255.0);
    });
    grid->addWidget(flagBox("CheckBoxSelectStarColor", "適用しない", e.CheckBoxSelectStarColor), 2, 2, 1, 2);
    colourRow(3, 0, "線を入力中の星座線の色", "PanelPenColor", bytes(e.penColor));
    colourRow(3, 2, "区切り後の星座線の色", "PanelTempColor", bytes(e.tempColor));
    colourRow(4, 0, "デフォルトの星座線の色", "PanelDefaultConsteColor", bytes(e.defaultColor));
    // These two only record the choice in settings_; their captions say they take effect after a
    // restart.
    grid->addWidget(checkBox("CheckBoxFullWindow",
                             "全画面表示 （全画面・立体視はAstervaneの再起動後に有効になります）",
                             [this](bool on) { settings_.fullWindowBox = on; }),
                    5, 0, 1, 4);
    grid->addWidget(checkBox("CheckBoxStereo3D",
                             "立体視を行う(4分割バッファモードが可能なグラフィックカードのみ)",
                             [this](bool on) { settings_.stereoBox = on; }),
                    6, 0, 1, 4);
    grid->setRowStretch(7, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
}

// Opens the dialog in the folder of the field's current path, or in Qt's default when the field is
// empty. A cancelled dialog returns an empty string and leaves the field unchanged. A chosen path
// goes through setText and so reaches the row's store handler.
void THippToolForm::chooseFile(QLineEdit* field, const QString& filter) {
    const QString start = field->text().isEmpty() ? QString() : QFileInfo(field->text()).absolutePath();
    const QString path = QFileDialog::getOpenFileName(this, QString(), start, filter);
    if (!path.isEmpty()) field->setText(path);
}

// Fills the page from settings_, the host and the engine; each setText on a path field fires its
// handler, which stores the same text back where it came from.
void THippToolForm::loadFilesPage() {
    HippUI& e = engine_;
    control<QLineEdit>("EditAutoConsteFile")->setText(QString::fromStdString(settings_.AutoConsteFile));
    control<QLineEdit>("EditAutoStarNameFile")->setText(QString::fromStdString(settings_.AutoStarNameFile));
    control<QLineEdit>("EditExecFilePathHIP")->setText(QString::fromStdString(host_.externalProgramPath()));
    const float* s = e.selectionColour;
    // Converts the float colour back to bytes with rounding, so a picked colour survives the round
    // trip: 128/255·255 rounds to 128.
    control<ColourPanel>("PanelSelectStarColor")
        ->setColour(
            QColor(int(std::lround(s[0] * 255)), int(std::lround(s[1] * 255)), int(std::lround(s[2] * 255))));
    control<ColourPanel>("PanelPenColor")->setColour(colourOf(e.penColor));
    control<ColourPanel>("PanelTempColor")->setColour(colourOf(e.tempColor));
    control<ColourPanel>("PanelDefaultConsteColor")->setColour(colourOf(e.defaultColor));
    control<QCheckBox>("CheckBoxSelectStarColor")->setChecked(e.CheckBoxSelectStarColor);
    control<QCheckBox>("CheckBoxFullWindow")->setChecked(settings_.fullWindowBox);
    control<QCheckBox>("CheckBoxStereo3D")->setChecked(settings_.stereoBox);
}
