// The page "設定" (settings), its flight half: the motion mode, the superluminal group
// (flight speed, no landing, the aberration display, smart speeding and the linear flight
// distances) and the relativistic group (the computed item, the flight settings and the
// readouts of a flight under way).
#include "THippToolForm.h"

#include "FieldRules.h"
#include "FlightTexts.h"
#include "HippUI.h"
#include "PictureFormat.h"
#include "StarWindowHost.h"
#include "StarWindowSettings.h"
#include "UpDownButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Writes the value as formatted by the picture; setText emits textChanged just as typing does.
void setNumber(QLineEdit* field, long double value, const char* picture) {
    field->setText(QString::fromStdString(formatPicture(value, picture)));
}

} // namespace

// Builds the motion-mode row and the two groups into column. Most handlers write the engine at
// once. The mode list, the auto-calc list, smart speeding and zero viewpoint distance also call
// updateEnables after writing, so the enabled state follows them.
void THippToolForm::buildFlightGroups(QVBoxLayout* column) {
    HippUI& e = engine_;
    auto* mode = new QHBoxLayout;
    mode->addWidget(label(nullptr, "移動モード"));
    // Index 0 is the superluminal mode and 1 the relativistic; the handler ignores the index it is
    // given, and ComboBoxMotionModeChange reads the list again.
    mode->addWidget(listBox("ComboBoxMotionMode", {"超光速モード", "相対論モード"},
                            [this](int) { ComboBoxMotionModeChange(); }),
                    1);
    column->addLayout(mode);

    auto* superluminal = new QGroupBox("超光速モード");
    superluminal->setObjectName("GroupBoxSuperLuminal");
    auto* s = new QGridLayout(superluminal);
    s->setContentsMargins(4, 2, 4, 2);
    s->setVerticalSpacing(1);
    s->setHorizontalSpacing(3);
    // One hint serves both the caption and the field.
    const QString speedHint = "パーセク／秒で移動します…一応の目安なので完全に正確ではありません";
    s->addWidget(label("LabelMotionSpeed", "飛行速度", speedHint), 0, 0);
    s->addWidget(numberField("EditMotionSpeed", speedHint, [&e](double v) { e.setFlightSpeed(float(v)); }), 0,
                 1);
    s->addWidget(label("LabelPcs", "パーセク/秒"), 0, 2);
    s->addWidget(checkBox("CheckBoxNoLanding", "到着時非着陸", [&e](bool on) { e.takeoff_sw = on; }), 1, 0, 1,
                 3);
    s->addWidget(label(nullptr, "画面表示光行差：β="), 2, 0);
    s->addWidget(numberField("EditAberrationVelocity", "", [&e](double v) { e.enterAberrationBeta(v); }), 2,
                 1);
    s->addWidget(label(nullptr, "c"), 2, 2);
    // The slider starts with the range 0…50; EditAutoAberrationVelocityChange later replaces its
    // maximum with the engine's division count.
    s->addWidget(trackBar("TrackBarAberrationVelocity", 0, 50, 0,
                          [this](int p) { TrackBarAberrationVelocityChange(p); }),
                 3, 0, 1, 3);
    s->addWidget(label(nullptr, "分割数"), 4, 0);
    s->addWidget(
        numberField("EditAutoAberrationVelocity", "", [this](double) { EditAutoAberrationVelocityChange(); }),
        4, 1);
    // The up/down pair and the stop button share one place. aberrationAutoStep shows the pair only
    // while the step is 0 and the button only otherwise, which is why the button starts hidden.
    // The pair passes its step to the host, and the button passes 0.
    auto* autoStep = new UpDownButtons("UpDownAutoAberrationVelocity");
    connect(autoStep, &UpDownButtons::stepped, this, [this](int by) { aberrationAutoStep(by); });
    auto* stop = new QPushButton("停止");
    stop->setObjectName("ButtonAutoAberrationVelocity");
    stop->hide();
    connect(stop, &QPushButton::clicked, this, [this] { aberrationAutoStep(0); });
    auto* stepping = new QHBoxLayout;
    stepping->setSpacing(2);
    stepping->addWidget(autoStep);
    stepping->addWidget(stop);
    stepping->addStretch(1);
    s->addLayout(stepping, 4, 2);

    // How long flights take: from the flight speed (smart speeding) or a fixed frame count
    // up to the shortest linear distance, in proportion up to the longest.
    s->addWidget(
        checkBox("CheckBoxSmartSpeeding", "Smart Speeding", [this](bool) { CheckBoxSmartSpeedingClick(); }),
        5, 0, 1, 3);
    const QString framesHint = "最短線型距離までこのフレーム数で移動します";
    const QString minHint = "移動時間がリニア（線型）になる最短距離です";
    const QString maxHint = "移動時間がリニア（線型）になる最長距離です";
    s->addWidget(label("LabelMotionFlame", "最短線型フレーム数", framesHint), 6, 0);
    s->addWidget(numberField("EditMotionFlame", framesHint, [&e](double v) { e.setLinearFrames(float(v)); }),
                 6, 1);
    s->addWidget(label("LabelMotionMin", "最短線型距離", minHint), 7, 0);
    // Besides the engine's float, the text as typed is kept in settings_, so the saved value is
    // the field's text rather than the float read from it.
    s->addWidget(numberField("EditMotionMin", minHint,
                             [this, &e](double v) {
                                 e.setMotionMin(float(v));
                                 settings_.EditMotionMin =
                                     control<QLineEdit>("EditMotionMin")->text().toStdString();
                             }),
                 7, 1);
    s->addWidget(label(nullptr, "pc."), 7, 2);
    s->addWidget(label("LabelMotionMax", "最長線型距離", maxHint), 8, 0);
    // Paired the same way as the minimum: the engine gets the float and settings_ gets the raw
    // text.
    s->addWidget(numberField("EditMotionMax", maxHint,
                             [this, &e](double v) {
                                 e.setMotionMax(float(v));
                                 settings_.EditMotionMax =
                                     control<QLineEdit>("EditMotionMax")->text().toStdString();
                             }),
                 8, 1);
    s->addWidget(label(nullptr, "pc."), 8, 2);
    s->setColumnStretch(0, 1);
    column->addWidget(superluminal);

    auto* relativity = new QGroupBox("相対論モード");
    relativity->setObjectName("GroupBoxRelativity");
    auto* r = new QGridLayout(relativity);
    r->setContentsMargins(4, 2, 4, 2);
    r->setVerticalSpacing(1);
    r->setHorizontalSpacing(3);
    r->addWidget(label(nullptr, "自動計算項目"), 0, 0);
    r->addWidget(listBox("ComboBoxRelAutoCalc", {"最大速度", "時間倍率"},
                         [this](int) { ComboBoxRelAutoCalcChange(); }),
                 0, 1, 1, 2);
    r->addWidget(label(nullptr, "加速時間"), 1, 0);
    r->addWidget(numberField("EditAcceleration", "", [&e](double v) { e.setRelAcceleration(float(v)); }), 1,
                 1);
    r->addWidget(label(nullptr, "秒"), 1, 2);
    r->addWidget(label(nullptr, "飛行時間"), 2, 0);
    r->addWidget(numberField("EditFlightTime", "", [&e](double v) { e.setRelFlightTime(float(v)); }), 2, 1);
    r->addWidget(label(nullptr, "秒"), 2, 2);
    // The speeds keep every decimal they show: read in extended precision.
    auto* maxSpeed = new QLineEdit;
    maxSpeed->setObjectName("EditMaxSpeed");
    connect(maxSpeed, &QLineEdit::textChanged, this, [&e](const QString& text) {
        e.setRelSpeedMax(fieldrules::leadingNumberExtended(text.toStdString()));
    });
    auto* timeCompression = new QLineEdit;
    timeCompression->setObjectName("EditTimeCompression");
    connect(timeCompression, &QLineEdit::textChanged, this, [&e](const QString& text) {
        e.setRelTimeShortening(fieldrules::leadingNumberExtended(text.toStdString()));
    });
    // The fixed width fits "0.99999999999" plus 10 pixels.
    for (QLineEdit* speed : {maxSpeed, timeCompression})
        speed->setFixedWidth(speed->fontMetrics().horizontalAdvance("0.99999999999") + 10);
    r->addWidget(label(nullptr, "最大速度：β="), 3, 0);
    r->addWidget(maxSpeed, 3, 1);
    r->addWidget(label(nullptr, "c"), 3, 2);
    r->addWidget(label(nullptr, "時間倍率"), 4, 0);
    r->addWidget(timeCompression, 4, 1);
    r->addWidget(label(nullptr, "倍"), 4, 2);
    // The engine gets 1 or 0 rather than the bool, and then updateEnables runs, as it does for the
    // mode lists.
    r->addWidget(checkBox("CheckBoxFixVpDistanceZero", "視点距離ゼロ",
                          [this, &e](bool on) {
                              e.FixVpDistanceZero = on ? 1 : 0;
                              updateEnables();
                          }),
                 5, 0, 1, 3);
    r->addWidget(checkBox("CheckBoxNoLandingRel", "到着時非着陸", [&e](bool on) { e.noLandingRel = on; }), 6,
                 0, 1, 3);
    // A flight under way: its speed and the traveller's elapsed time.
    r->addWidget(label(nullptr, "現在の速度"), 7, 0);
    // Read-only labels that start as "--".
    r->addWidget(label("LabelRelCurrentSpeed", "--"), 7, 1, 1, 2);
    r->addWidget(label(nullptr, "経過固有時間"), 8, 0);
    r->addWidget(label("LabelRelProperTime", "--"), 8, 1, 1, 2);
    r->setColumnStretch(0, 1);
    column->addWidget(relativity);
    column->addStretch(1);
    // Long captions wrap, so that the fields keep room for their numbers.
    for (QGroupBox* group : {superluminal, relativity})
        for (QLabel* caption : group->findChildren<QLabel*>())
            caption->setWordWrap(true);
}

// Index 1 sets relativistic mode 1; any other index, including -1 for an empty list, gives 0.
// updateEnables then runs, so the page follows the new mode.
void THippToolForm::ComboBoxMotionModeChange() {
    engine_.relativisticMode = control<QComboBox>("ComboBoxMotionMode")->currentIndex() == 1 ? 1 : 0;
    updateEnables();
}

// Same mapping for the auto-calculated item: 1 for index 1, 0 otherwise.
void THippToolForm::ComboBoxRelAutoCalcChange() {
    engine_.RelAutoCalc = control<QComboBox>("ComboBoxRelAutoCalc")->currentIndex() == 1 ? 1 : 0;
    updateEnables();
}

// The engine takes the box's state as it is at the moment of the click, and then updateEnables
// runs.
void THippToolForm::CheckBoxSmartSpeedingClick() {
    engine_.setSmartSpeeding(control<QCheckBox>("CheckBoxSmartSpeeding")->isChecked());
    updateEnables();
}

// The engine is updated first, so engine_.beta already holds the slider's new β when its text is
// built.
void THippToolForm::TrackBarAberrationVelocityChange(int position) {
    engine_.setAberrationSlider(position);
    // The field shows β, and its change handling applies the value it shows.
    control<QLineEdit>("EditAberrationVelocity")
        ->setText(QString::fromStdString(aberrationBetaText(engine_.beta)));
}

// Returns without change when either control is not found. The typed text is read as an int held
// within int range and given to the engine. The slider's maximum then takes the engine's count,
// not the typed value, and Qt pulls the slider's value down into the new range when it lies above
// it.
void THippToolForm::EditAutoAberrationVelocityChange() {
    auto* field = control<QLineEdit>("EditAutoAberrationVelocity");
    auto* slider = control<QSlider>("TrackBarAberrationVelocity");
    if (!field || !slider) return;
    engine_.setDivisionCount(fieldrules::leadingInteger(field->text().toStdString()));
    slider->setMaximum(engine_.divisionCount);
}

// Moves the slider by by positions; QSlider keeps its value within range, so steps past either end
// stop there.
void THippToolForm::stepAberrationSlider(int by) {
    auto* slider = control<QSlider>("TrackBarAberrationVelocity");
    slider->setValue(slider->value() + by);
}

// Hands the step to the host, then swaps the controls: 0 shows the up/down buttons and hides stop,
// and any other step does the reverse.
void THippToolForm::aberrationAutoStep(int step) {
    host_.setAberrationAutoStep(step);
    control<QWidget>("UpDownAutoAberrationVelocity")->setVisible(step == 0);
    control<QWidget>("ButtonAutoAberrationVelocity")->setVisible(step != 0);
}

// Loads the flight controls from the engine. Each handler is called right after its
// setCurrentIndex because that call emits no signal when the index is already set and never emits
// activated. The handlers also carry the updateEnables step.
void THippToolForm::loadFlightGroups() {
    HippUI& e = engine_;
    control<QComboBox>("ComboBoxMotionMode")->setCurrentIndex(e.relativisticMode ? 1 : 0);
    ComboBoxMotionModeChange();
    // Any value of RelAutoCalc other than 1 shows as item 0.
    control<QComboBox>("ComboBoxRelAutoCalc")->setCurrentIndex(e.RelAutoCalc == 1 ? 1 : 0);
    ComboBoxRelAutoCalcChange();
    setNumber(control<QLineEdit>("EditMotionSpeed"), e.flightSpeed, "###0.####");
    control<QCheckBox>("CheckBoxNoLanding")->setChecked(e.takeoff_sw);
    control<QCheckBox>("CheckBoxSmartSpeeding")->setChecked(e.CheckBoxSmartSpeeding);
    setNumber(control<QLineEdit>("EditMotionMin"), e.EditMotionMin, "0.#####");
    setNumber(control<QLineEdit>("EditMotionMax"), e.EditMotionMax, "0.#####");
    setNumber(control<QLineEdit>("EditAutoAberrationVelocity"), e.divisionCount, "0");
    // QSlider clamps setValue to its current range, so the saved position shows in full only when
    // the maximum already allows it.
    control<QSlider>("TrackBarAberrationVelocity")->setValue(e.aberrationSlider);
    // β is written as text, as the slider handler does, rather than being recomputed from the
    // slider.
    control<QLineEdit>("EditAberrationVelocity")->setText(QString::fromStdString(aberrationBetaText(e.beta)));
    control<QCheckBox>("CheckBoxFixVpDistanceZero")->setChecked(e.FixVpDistanceZero);
    control<QCheckBox>("CheckBoxNoLandingRel")->setChecked(e.noLandingRel);
}
