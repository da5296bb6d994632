/*
 * Builds and drives the page for recording and dome export. build() creates and connects the
 * widgets: text boxes, radio groups and fisheye boxes write straight into StarWindowSettings or
 * Recorder on each change, while the switches call Recorder setters through their click handlers.
 * refresh() derives every control's checked and enabled state from the settings and the recorder's
 * recording flag, and the recorder calls it back on each state change. reload() pushes the
 * settings into the widgets and replays the switches, so it runs after build() and after the
 * callbacks are set. Turning dome export on or off also changes the star window's own controls,
 * which are found by object name.
 */
#include "ExportPage.h"

#include "HippUI.h"
#include "Recorder.h"
#include "StarWindowSettings.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression; the names let code find widgets with findChild.
template <class T> T* named(T* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QLabel* label(const char* name, const char* text, QWidget* parent) {
    return named(new QLabel(QString::fromUtf8(text), parent), name);
}

// Every edit made here is capped at 90 pixels wide; callers widen it afterwards where needed.
QLineEdit* edit(const char* name, const char* text, QWidget* parent) {
    auto* e = named(new QLineEdit(QString::fromUtf8(text), parent), name);
    e->setMaximumWidth(90);
    return e;
}

// A titled group of radio buttons, named group_0, group_1, …, with the group's index as id.
QGroupBox* radioGroup(const char* name, const char* title, std::initializer_list<const char*> items,
                      QButtonGroup*& buttons, QWidget* parent) {
    auto* box = named(new QGroupBox(QString::fromUtf8(title), parent), name);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(0);
    // The group is handed back through the reference so the caller can read ids. Ids count from 0
    // in the order of items, matching the integer settings the groups store.
    buttons = new QButtonGroup(box);
    int id = 0;
    for (const char* item : items) {
        auto* b = new QRadioButton(QString::fromUtf8(item), box);
        // Button names append the id to the box name, e.g. "RadioGroupFileType_3" for the fourth
        // item.
        b->setObjectName(QString::fromLatin1(name) + "_" + QString::number(id));
        buttons->addButton(b, id++);
        layout->addWidget(b);
    }
    return box;
}

} // namespace

// build() must run first, as the recorder callbacks and reload() use the widgets it creates. The
// callbacks capture this, so the page must outlive any call the recorder makes through them.
ExportPage::ExportPage(StarWindowSettings& settings, Recorder& recorder, QWidget* parent)
    : QWidget(parent), settings_(settings), recorder_(recorder) {
    setObjectName("ExportPage");
    build();
    recorder_.onStateChanged = [this] { refresh(); };
    recorder_.onFrameCounter = [this](const QString& text) { currentFrame_->setText(text); };
    // reload() ends in refresh(), so the page shows the settings at once.
    reload();
}

void ExportPage::build() {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);

    // Recorder: switch, record button, status, frame rate, file type, shortcut, flight-only.
    saveAnimation_ = named(new QCheckBox("画面録画を可能にする", this), "CheckBoxSaveAnimation");
    grid->addWidget(saveAnimation_, 0, 0, 1, 2);

    recStatus_ = named(new QGroupBox(this), "GroupBoxRecStatus");
    auto* status = new QGridLayout(recStatus_);
    status->setContentsMargins(6, 2, 6, 2);
    recStop_ = named(new QPushButton("●録画", recStatus_), "ButtonRecStop");
    recStop_->setStyleSheet("QPushButton { font-weight: bold; } QPushButton:enabled { color: red; }");
    recStopStatus_ = label("LabelRecStopStatus", "停止中", recStatus_);
    currentFT_ = label("LabelCurrentFT", "Captured Frames", recStatus_);
    currentFrame_ = label("LabelCurrentFrame", "", recStatus_);
    currentFrame_->setMinimumWidth(60);
    status->addWidget(recStop_, 0, 0);
    status->addWidget(recStopStatus_, 0, 1);
    status->addWidget(currentFT_, 1, 0);
    status->addWidget(currentFrame_, 1, 1);
    grid->addWidget(recStatus_, 1, 0, 1, 2);

    auto* rateRow = new QHBoxLayout;
    frameRateLabel_ = label("LabelFrameRate", "連番画像のフレームレート", this);
    // These default texts show only until reload() fills the boxes from the settings.
    frameRate_ = edit("EditFrameRate", "15", this);
    fpsLabel_ = label("Label_fps", "fps", this);
    rateRow->addWidget(frameRateLabel_);
    rateRow->addWidget(frameRate_);
    rateRow->addWidget(fpsLabel_);
    rateRow->addStretch();
    grid->addLayout(rateRow, 2, 0, 1, 2);

    // Ids 0–4 follow the list: BMP, JPG and PNG sequences, uncompressed AVI, compressed film.
    fileTypeGroup_ = radioGroup("RadioGroupFileType", "保存ファイル形式",
                                {"連番BMP画像", "連番JPG画像", "連番PNG画像", "非圧縮AVI", "動画圧縮保存"},
                                fileType_, this);
    grid->addWidget(fileTypeGroup_, 3, 0);
    shortcutGroup_ = radioGroup(
        "RadioGroupKeyboardShortcut", "キーボードショートカット",
        {"キーボードスタートなし", "F12で録画を開始・停止", "Ctrl+Rで録画を開始・停止"}, shortcut_, this);
    grid->addWidget(shortcutGroup_, 3, 1);

    recFlightOnly_ = named(new QCheckBox("星間飛行中のみ録画", this), "CheckBoxRecFlightOnly");
    grid->addWidget(recFlightOnly_, 4, 0, 1, 2);
    auto* holdRow = new QHBoxLayout;
    startFrameLabel_ = label("LabelSaveAnimationStartFrame", "出発前フレーム数", this);
    startFrame_ = edit("EditSaveAnimationStartFrame", "10", this);
    endFrameLabel_ = label("LabelSaveAnimationEndFrame", "到着後フレーム数", this);
    endFrame_ = edit("EditSaveAnimationEndFrame", "10", this);
    for (QWidget* w : {static_cast<QWidget*>(startFrameLabel_), static_cast<QWidget*>(startFrame_),
                       static_cast<QWidget*>(endFrameLabel_), static_cast<QWidget*>(endFrame_)})
        holdRow->addWidget(w);
    holdRow->addStretch();
    grid->addLayout(holdRow, 5, 0, 1, 2);

    // Dome export.
    domeCubic_ = named(new QCheckBox("ドーム用６面書き出し", this), "CheckBoxIsDomeCubic");
    grid->addWidget(domeCubic_, 6, 0, 1, 2);
    auto* dome = new QGridLayout;
    domeNameLabel_ = label("LabelDomeCubicName", "命名規則", this);
    domeName_ = named(new QComboBox(this), "ComboBoxDomeCubicName");
    // Index 0 is the only naming rule under which refresh() enables the file-name box.
    domeName_->addItems({"CupolaViewer形式", "C[面番号]_[書き出し番号]", "C[書き出し番号]_[面番号]"});
    domeFileLabel_ = label("LabelDomeCubicFileName", "ファイル名", this);
    domeFile_ = edit("EditDomeCubicFileName", "astervane", this);
    domeFile_->setMaximumWidth(160);
    domeCubic3D_ = named(new QCheckBox("ドーム立体視書き出し（6面×2）", this), "CheckBoxDomeCubic3D");
    separationLabel_ = label("LabelCubic3Dseparation", "左右分離", this);
    separation_ = edit("EditCubic3Dseparation", "0.016", this);
    distanceLabel_ = label("LabelCubic3Ddistance", "視点距離", this);
    distance_ = edit("EditCubic3Ddistance", "20", this);
    dome->addWidget(domeNameLabel_, 0, 0);
    dome->addWidget(domeName_, 0, 1, 1, 3);
    dome->addWidget(domeFileLabel_, 1, 0);
    dome->addWidget(domeFile_, 1, 1, 1, 3);
    dome->addWidget(domeCubic3D_, 2, 0, 1, 4);
    dome->addWidget(separationLabel_, 3, 0);
    dome->addWidget(separation_, 3, 1);
    dome->addWidget(distanceLabel_, 3, 2);
    dome->addWidget(distance_, 3, 3);
    grid->addLayout(dome, 7, 0, 1, 2);
    grid->addLayout(buildDomeMaster(), 8, 0, 1, 2);

    // Drawing-area size.
    windowSize_ = named(new QGroupBox("描画領域サイズ設定", this), "GroupBoxWndowSize");
    auto* size = new QHBoxLayout(windowSize_);
    size->setContentsMargins(6, 2, 6, 2);
    windowWidth_ = edit("EditWndowWidth", "", windowSize_);
    windowHeight_ = edit("EditWndowHeight", "", windowSize_);
    setWindowSize_ = named(new QPushButton("設定", windowSize_), "ButtonSetWndowSize");
    size->addWidget(label("LabelWndowWidth", "画面横幅", windowSize_));
    size->addWidget(windowWidth_);
    size->addWidget(label("LabelWndowHeight", "画面高さ", windowSize_));
    size->addWidget(windowHeight_);
    size->addWidget(setWindowSize_);
    grid->addWidget(windowSize_, 9, 0, 1, 2);
    // Row 10 takes the spare height, so the rows above stay packed at the top.
    grid->setRowStretch(10, 1);

    // clicked fires only on user action, not on setChecked, so reload() calls the handlers itself
    // when it changes a switch.
    connect(saveAnimation_, &QCheckBox::clicked, this, &ExportPage::CheckBoxSaveAnimationClick);
    connect(recFlightOnly_, &QCheckBox::clicked, this, &ExportPage::CheckBoxRecFlightOnlyClick);
    connect(recStop_, &QPushButton::clicked, this, &ExportPage::ButtonRecStopClick);
    connect(domeCubic_, &QCheckBox::clicked, this, &ExportPage::CheckBoxIsDomeCubicClick);
    // currentIndexChanged also fires on setCurrentIndex, so the clamped index set by reload() is
    // written back and refresh() runs.
    connect(domeName_, &QComboBox::currentIndexChanged, this, &ExportPage::ComboBoxDomeCubicNameChange);
    connect(domeCubic3D_, &QCheckBox::clicked, this, &ExportPage::CheckBoxDomeCubic3DClick);
    connect(setWindowSize_, &QPushButton::clicked, this, &ExportPage::ButtonSetWndowSizeClick);
    // textChanged fires on setText too, so when reload() writes a box, the same text is stored
    // back into the settings.
    connect(frameRate_, &QLineEdit::textChanged, this,
            [this](const QString& t) { settings_.EditFrameRate = t.toStdString(); });
    connect(startFrame_, &QLineEdit::textChanged, this,
            [this](const QString& t) { settings_.EditSaveAnimationStartFrame = t.toStdString(); });
    connect(endFrame_, &QLineEdit::textChanged, this,
            [this](const QString& t) { settings_.EditSaveAnimationEndFrame = t.toStdString(); });
    connect(domeFile_, &QLineEdit::textChanged, this,
            [this](const QString& t) { settings_.EditDomeCubicFileName = t.toStdString(); });
    // The separation and distance texts go to the recorder unparsed; reload() fills these boxes
    // from the recorder's state, not from the settings.
    connect(separation_, &QLineEdit::textChanged, this,
            [this](const QString& t) { recorder_.setCubicSeparation(t); });
    connect(distance_, &QLineEdit::textChanged, this,
            [this](const QString& t) { recorder_.setCubicDistance(t); });
    // idClicked, like clicked, fires only for user clicks, so reload() checks buttons without
    // triggering it.
    connect(fileType_, &QButtonGroup::idClicked, this, [this](int id) { settings_.RadioGroupFileType = id; });
    connect(shortcut_, &QButtonGroup::idClicked, this,
            [this](int id) { settings_.RadioGroupKeyboardShortcut = id; });
}

// The returned layout is owned by the grid once build() adds it.
QLayout* ExportPage::buildDomeMaster() {
    // Dome masters: a square fisheye image of each cube, instead of or beside its faces.
    auto* master = new QGridLayout;
    fisheye_ =
        named(new QCheckBox("魚眼ドームマスター書き出し（画面にプレビュー）", this), "CheckBoxDomeFisheye");
    fisheyeFaces_ = named(new QCheckBox("６面も書き出す", this), "CheckBoxDomeFisheyeFaces");
    fisheyeSizeLabel_ = label("LabelFisheyeSize", "画像サイズ", this);
    fisheyeSize_ = named(new QSpinBox(this), "SpinEditFisheyeSize");
    // Sizes step by 256 from 1024 to 8192.
    fisheyeSize_->setRange(1024, 8192);
    fisheyeSize_->setSingleStep(256);
    fisheyeSize_->setSuffix(" px");
    fisheyeFieldLabel_ = label("LabelFisheyeField", "画角", this);
    fisheyeField_ = named(new QDoubleSpinBox(this), "SpinEditFisheyeField");
    // The field of view ranges from 180 to 360 degrees, and the tilt below from 0 to 90.
    fisheyeField_->setRange(180, 360);
    fisheyeField_->setDecimals(1);
    fisheyeField_->setSingleStep(10);
    fisheyeField_->setSuffix("°");
    fisheyeTiltLabel_ = label("LabelFisheyeTilt", "傾き", this);
    fisheyeTilt_ = named(new QDoubleSpinBox(this), "SpinEditFisheyeTilt");
    fisheyeTilt_->setRange(0, 90);
    fisheyeTilt_->setDecimals(1);
    fisheyeTilt_->setSingleStep(5);
    fisheyeTilt_->setSuffix("°");
    fisheyeTilt_->setToolTip("ドームの前傾角: 0 で視線の方向が画像の中心、90 で画像の下端");
    master->addWidget(fisheye_, 0, 0, 1, 4);
    master->addWidget(fisheyeFaces_, 0, 4, 1, 2);
    master->addWidget(fisheyeSizeLabel_, 1, 0);
    master->addWidget(fisheyeSize_, 1, 1);
    master->addWidget(fisheyeFieldLabel_, 1, 2);
    master->addWidget(fisheyeField_, 1, 3);
    master->addWidget(fisheyeTiltLabel_, 1, 4);
    master->addWidget(fisheyeTilt_, 1, 5);

    connect(fisheye_, &QCheckBox::clicked, this, &ExportPage::CheckBoxDomeFisheyeClick);
    // toggled and valueChanged fire on programmatic changes too, so when reload() writes these
    // boxes it also writes the settings.
    connect(fisheyeFaces_, &QCheckBox::toggled, this, [this](bool on) { settings_.domeFisheyeFaces = on; });
    connect(fisheyeSize_, &QSpinBox::valueChanged, this, [this](int v) { settings_.fisheyeSize = v; });
    connect(fisheyeField_, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { settings_.fisheyeField = v; });
    connect(fisheyeTilt_, &QDoubleSpinBox::valueChanged, this,
            [this](double v) { settings_.fisheyeTilt = v; });
    return master;
}

void ExportPage::reload() {
    // reloading_ stays true until the widgets and the recorder follow the settings.
    reloading_ = true;
    frameRate_->setText(QString::fromStdString(settings_.EditFrameRate));
    startFrame_->setText(QString::fromStdString(settings_.EditSaveAnimationStartFrame));
    endFrame_->setText(QString::fromStdString(settings_.EditSaveAnimationEndFrame));
    domeFile_->setText(QString::fromStdString(settings_.EditDomeCubicFileName));
    // An id with no button, such as a bad value from a file, leaves the group as it was.
    if (QAbstractButton* b = fileType_->button(settings_.RadioGroupFileType)) b->setChecked(true);
    if (QAbstractButton* b = shortcut_->button(settings_.RadioGroupKeyboardShortcut)) b->setChecked(true);
    // Clamped to the three naming rules, 0 to 2.
    domeName_->setCurrentIndex(std::clamp(settings_.ComboBoxDomeCubicName, 0, 2));
    RecorderBinding& state = recorder_.state();
    separation_->setText(QString::number(state.cubic3DSeparation));
    distance_->setText(QString::number(state.cubic3DDistance));
    fisheye_->setChecked(settings_.domeFisheye);
    fisheyeFaces_->setChecked(settings_.domeFisheyeFaces);
    // The boxes bring values from a file within their limits; the settings follow them.
    fisheyeSize_->setValue(settings_.fisheyeSize);
    fisheyeField_->setValue(settings_.fisheyeField);
    fisheyeTilt_->setValue(settings_.fisheyeTilt);
    settings_.fisheyeSize = fisheyeSize_->value();
    settings_.fisheyeField = fisheyeField_->value();
    settings_.fisheyeTilt = fisheyeTilt_->value();

    // The switches act as if clicked, so the program follows the settings.
    saveAnimation_->setChecked(settings_.recordingEnabled);
    recorder_.setRecordingEnabled(settings_.recordingEnabled);
    recFlightOnly_->setChecked(settings_.recordFlightOnly);
    recorder_.setRecordFlightOnly(settings_.recordFlightOnly);
    const bool dome = settings_.domeCubic, dome3D = settings_.domeCubic3D;
    // The dome handler runs only when the box or the recorder's face state disagrees with the
    // setting, so its changes to the star window are not repeated on a reload that changes
    // nothing.
    if (domeCubic_->isChecked() != dome || (state.domeFace != 0) != dome) {
        domeCubic_->setChecked(dome);
        CheckBoxIsDomeCubicClick();
    }
    if (domeCubic3D_->isChecked() != dome3D || (state.domeStereoFace != 0) != dome3D) {
        domeCubic3D_->setChecked(dome3D);
        CheckBoxDomeCubic3DClick();
    }
    reloading_ = false;
    refresh();
}

// Recomputes checked and enabled states from three flags: recording enabled, recording now, and
// flight-only. When recording is both enabled and running, the enable switch, frame rate, file
// type, flight-only box and drawing size are locked, but the record button stays live.
void ExportPage::refresh() {
    const bool enabled = settings_.recordingEnabled;
    const bool recording = recorder_.recording();
    const bool flightOnly = settings_.recordFlightOnly;
    saveAnimation_->setChecked(enabled);
    saveAnimation_->setEnabled(!recording);
    for (QWidget* w : {static_cast<QWidget*>(recStop_), static_cast<QWidget*>(recStopStatus_),
                       static_cast<QWidget*>(currentFT_), static_cast<QWidget*>(currentFrame_),
                       static_cast<QWidget*>(domeCubic_)})
        w->setEnabled(enabled);
    recFlightOnly_->setChecked(flightOnly);
    for (QWidget* w : {static_cast<QWidget*>(recFlightOnly_), static_cast<QWidget*>(frameRateLabel_),
                       static_cast<QWidget*>(frameRate_), static_cast<QWidget*>(fpsLabel_),
                       static_cast<QWidget*>(fileTypeGroup_)})
        w->setEnabled(enabled && !recording);
    // The shortcut group is off in flight-only mode, and the hold-frame boxes are on only in that
    // mode.
    shortcutGroup_->setEnabled(enabled && !flightOnly);
    for (QWidget* w : {static_cast<QWidget*>(startFrameLabel_), static_cast<QWidget*>(startFrame_),
                       static_cast<QWidget*>(endFrameLabel_), static_cast<QWidget*>(endFrame_)})
        w->setEnabled(enabled && flightOnly);
    windowSize_->setEnabled(!recording);

    // One of four texts, chosen by recording now and flight-only.
    recStop_->setText(recording ? (flightOnly ? "■停止" : "録画中") : (flightOnly ? "●移動" : "●録画"));
    recStopStatus_->setText(recording ? "録画中" : "停止中");
    recStopStatus_->setStyleSheet(recording ? "QLabel:enabled { color: red; }"
                                            : "QLabel:enabled { color: black; }");

    const bool dome = settings_.domeCubic;
    domeCubic_->setChecked(dome);
    for (QWidget* w : {static_cast<QWidget*>(domeCubic3D_), static_cast<QWidget*>(domeNameLabel_),
                       static_cast<QWidget*>(domeName_)})
        w->setEnabled(dome);
    // The file name applies only to naming rule 0.
    const bool viewerStyle = domeName_->currentIndex() == 0;
    domeFileLabel_->setEnabled(dome && viewerStyle);
    domeFile_->setEnabled(dome && viewerStyle);
    domeCubic3D_->setChecked(settings_.domeCubic3D);
    for (QWidget* w : {static_cast<QWidget*>(separationLabel_), static_cast<QWidget*>(separation_),
                       static_cast<QWidget*>(distanceLabel_), static_cast<QWidget*>(distance_)})
        w->setEnabled(dome && settings_.domeCubic3D);

    // The master's choices stay as they are while a recording runs.
    fisheye_->setChecked(settings_.domeFisheye);
    fisheye_->setEnabled(dome && !recording);
    // The fisheye options need dome export, the fisheye switch and no recording in progress.
    const bool master = dome && settings_.domeFisheye && !recording;
    for (QWidget* w : {static_cast<QWidget*>(fisheyeFaces_), static_cast<QWidget*>(fisheyeSizeLabel_),
                       static_cast<QWidget*>(fisheyeSize_), static_cast<QWidget*>(fisheyeFieldLabel_),
                       static_cast<QWidget*>(fisheyeField_), static_cast<QWidget*>(fisheyeTiltLabel_),
                       static_cast<QWidget*>(fisheyeTilt_)})
        w->setEnabled(master);
}

void ExportPage::CheckBoxSaveAnimationClick() {
    recorder_.setRecordingEnabled(saveAnimation_->isChecked());
}

void ExportPage::CheckBoxRecFlightOnlyClick() {
    recorder_.setRecordFlightOnly(recFlightOnly_->isChecked());
}

void ExportPage::ButtonRecStopClick() {
    recorder_.recordButtonClicked();
}

// Stores the index and refreshes, so the file-name box follows the rule at once.
void ExportPage::ComboBoxDomeCubicNameChange() {
    settings_.ComboBoxDomeCubicName = domeName_->currentIndex();
    refresh();
}

void ExportPage::CheckBoxDomeCubic3DClick() {
    recorder_.setDomeStereo(domeCubic3D_->isChecked());
}

void ExportPage::CheckBoxDomeFisheyeClick() {
    recorder_.setDomeFisheye(fisheye_->isChecked());
}

// The recorder is told first, then the star window's controls are set to match.
void ExportPage::CheckBoxIsDomeCubicClick() {
    const bool on = domeCubic_->isChecked();
    recorder_.setDomeExport(on);
    domeExportOnStarWindow(on);
}

// Looks up a descendant of the top-level window by object name. It returns nullptr when the page
// has no separate window above it or no such control of type T exists, so every caller checks the
// result.
template <class T> T* ExportPage::starWindowControl(const char* name) const {
    QWidget* top = window();
    if (!top || top == this) return nullptr;
    return top->findChild<T*>(QString::fromLatin1(name));
}

// Turning on sets the view angle text to "90.0", checks the fixed-zero distance box through
// click() and locks the three landing boxes. Turning off enables the distance controls again and
// reloads the distance and the no-landing options from their boxes into the engine.
void ExportPage::domeExportOnStarWindow(bool on) {
    HippUI& e = recorder_.engine();
    auto* noLanding = starWindowControl<QCheckBox>("CheckBoxNoLanding");
    auto* fixZero = starWindowControl<QCheckBox>("CheckBoxFixVpDistanceZero");
    auto* noLandingRel = starWindowControl<QCheckBox>("CheckBoxNoLandingRel");
    if (on) {
        if (auto* angle = starWindowControl<QLineEdit>("EditVpAngle")) angle->setText("90.0");
        // click() emits clicked, unlike setChecked, so the box's own clicked handlers run as for a
        // user click.
        if (fixZero && !fixZero->isChecked()) fixZero->click();
        for (QCheckBox* box : {noLanding, fixZero, noLandingRel})
            if (box) box->setEnabled(false);
        return;
    }
    for (const char* name : {"LabelVpDis", "EditVpDistance", "LabelPersec0", "LabelAutoVpDis",
                             "TrackBarAutoVpDis", "ComboBoxAutoVpDisM"})
        if (auto* w = starWindowControl<QWidget>(name)) w->setEnabled(true);
    if (auto* vpDistance = starWindowControl<QLineEdit>("EditVpDistance")) {
        bool ok = false;
        const double d = vpDistance->text().toDouble(&ok);
        // Unreadable text gives 0, and "1e40" is clamped to 1e38.
        e.vp_distance = ok ? std::clamp(d, -1e38, 1e38) : 0;
    }
    // The no-landing options follow their boxes again.
    if (noLanding) e.takeoff_sw = noLanding->isChecked();
    if (noLandingRel) e.noLandingRel = noLandingRel->isChecked();
    // In relativistic mode only the fixed-zero box is enabled again; otherwise only the no-landing
    // box is.
    if (e.relativisticMode) {
        if (fixZero) fixZero->setEnabled(true);
    } else if (noLanding) {
        noLanding->setEnabled(true);
    }
}

void ExportPage::ButtonSetWndowSizeClick() {
    // A non-empty result replaces the width box's text; an empty one leaves both boxes as typed.
    const QString shown = recorder_.setDrawingAreaSize(windowWidth_->text(), windowHeight_->text());
    if (!shown.isEmpty()) windowWidth_->setText(shown);
}
