// The page "星の運動・視点" (star motion and viewpoint): projection and double-click modes,
// the epoch, the view direction and distance, the map extent, the scale bar, the automatic
// motions and the stereo separation.
#include "THippToolForm.h"

#include "FieldRules.h"
#include "FlightTexts.h"
#include "HippUI.h"
#include "PictureFormat.h"
#include "ScaleBar.h"
#include "StarWindowHost.h"
#include "StarWindowSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace {

// Bound for values stored as float: 1e38 is below the float maximum, so the conversions stay
// finite.
constexpr double kHuge = 1e38;

// Writes the formatted value; setText emits textChanged just as typing does.
void setNumber(QLineEdit* field, long double value, const char* picture) {
    field->setText(QString::fromStdString(formatPicture(value, picture)));
}

} // namespace

// Builds the page row by row on six columns (caption, field, unit, caption, field, unit), with row
// counting the rows in use; the automatic motions go in a grid of their own below. Handlers write
// engine_ or settings_ at once on each change.
void THippToolForm::buildMotionPage() {
    QWidget* page = addPage("TabSheet2", "星の運動・視点");
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    HippUI& e = engine_;
    int row = 0;

    grid->addWidget(label(nullptr, "表示モード"), row, 0);
    // Item 0 runs the perspective action; any other index runs the map action.
    grid->addWidget(
        listBox("ComboBoxProjectionMode", {"透視投映モード", "地図モード"},
                [this](int item) { runAction(item == 0 ? "HipparcosPerspectiveMode" : "HipparcosMapMode"); }),
        row, 1, 1, 2);
    grid->addWidget(label(nullptr, "星選択時の動作"), row, 3);
    grid->addWidget(listBox("ComboBoxPointingMode", {"単純選択", "星間飛行", "星座線描画"},
                            [this](int item) {
                                // Maps the index to an action by position; an index outside 0…2,
                                // such as -1 for an empty list, runs nothing.
                                static const char* const actions[] = {
                                    "HipparcosPointingMode", "HipparcosTravelingMode", "HipparcosLineMode"};
                                if (item >= 0 && item <= 2) runAction(actions[item]);
                            }),
                    row, 4, 1, 2);

    ++row;
    grid->addWidget(label(nullptr, "元期(Epoch)", "画面に表示する星空の時間です：単位は年です"), row, 0);
    // The list offers preset epochs, but any text is read. Its leading number is clamped to ±1e38
    // before the float conversion: "1991.25 AD" gives 1991.25 and "abc" gives 0.
    grid->addWidget(
        editableList("ComboBoxEpoch",
                     {"1991.25", "-100000", "-10000", "-1000", "0", "1000", "10000", "100000", "1000000"},
                     "画面に表示する星空の時間です：単位は年です",
                     [&e](const QString& text) {
                         e.setEpoch(float(fieldrules::clampTo(fieldrules::leadingNumber(text.toStdString()),
                                                              -kHuge, kHuge)));
                     }),
        row, 1, 1, 2);
    grid->addWidget(label(nullptr, "スケール", "画面上に表示しているスケールの長さです"), row, 3);
    grid->addWidget(numberField("EditScale", "画面上に表示しているスケールの長さです",
                                [this](double) { applyScaleField(); }),
                    row, 4);
    // Index 0 is parsecs, 1 light years and 2 automatic; ComboBoxUnitChange handles each.
    grid->addWidget(
        listBox("ComboBoxUnit", {"パーセク", "光年", "自動"}, [this](int) { ComboBoxUnitChange(); }), row, 5);

    ++row;
    grid->addWidget(label(nullptr, "視点RA", "画面中心の赤経です"), row, 0);
    // The RA is kept in [0, 360]: 370 becomes 10 and -30 becomes 330, while an infinity leaves
    // rotRA unchanged.
    grid->addWidget(numberField("EditRotRA", "画面中心の赤経です",
                                [&e](double v) {
                                    if (fieldrules::wrapDegrees(v, 0, 360)) e.rotRA = float(v);
                                }),
                    row, 1);
    grid->addWidget(label(nullptr, "deg."), row, 2);
    grid->addWidget(label(nullptr, "視点DEC", "画面中心の赤緯です"), row, 3);
    // The declination is wrapped into [-180, 180]: 200 becomes -160.
    grid->addWidget(numberField("EditRotDEC", "画面中心の赤緯です",
                                [&e](double v) {
                                    if (fieldrules::wrapDegrees(v, -180, 180)) e.rotDEC = float(v);
                                }),
                    row, 4);
    grid->addWidget(label(nullptr, "deg."), row, 5);

    ++row;
    grid->addWidget(label("LabelVpDis", "視点距離", "回転の中心から離れている視点の距離です"), row, 0);
    grid->addWidget(numberField("EditVpDistance", "回転の中心から離れている視点の距離です",
                                [&e](double v) { e.vp_distance = fieldrules::clampTo(v, -kHuge, kHuge); }),
                    row, 1);
    grid->addWidget(label("LabelPersec0", "pc."), row, 2);
    grid->addWidget(label("LabelVpAngle", "視野(横幅角度)", "ウィンドウの横幅が画角に対応します"), row, 3);
    grid->addWidget(numberField("EditVpAngle", "ウィンドウの横幅が画角に対応します",
                                [&e](double v) {
                                    // The angle is wrapped into [-360, 360] and stored without a
                                    // float cast: 400 becomes 40 and -370 becomes -10.
                                    if (fieldrules::wrapDegrees(v, -360, 360)) e.angle = v;
                                }),
                    row, 4);
    grid->addWidget(label("LabelDegree", "deg."), row, 5);

    ++row;
    grid->addWidget(label("LabelVpWidth", "視野横幅", "画面横幅の長さです"), row, 0);
    grid->addWidget(numberField("EditMapWidth", "画面横幅の長さです",
                                [&e](double v) { e.width_ortho = fieldrules::clampTo(v, -kHuge, kHuge); }),
                    row, 1);
    grid->addWidget(label("LabelPersec1", "pc."), row, 2);
    grid->addWidget(label("LabelRotTwist", "(回転角)"), row, 3);
    grid->addWidget(numberField("EditRotTwist", "",
                                [&e](double v) {
                                    if (fieldrules::wrapDegrees(v, -360, 360)) e.twist = float(v);
                                }),
                    row, 4);
    grid->addWidget(label(nullptr, "deg."), row, 5);

    ++row;
    grid->addWidget(label("LabelVpDepth", "視野奥行", "画面奥行きの長さです"), row, 0);
    grid->addWidget(numberField("EditMapDepth", "画面奥行きの長さです",
                                [&e](double v) {
                                    // The typed depth is split evenly in front and behind: 10
                                    // gives 5 to near_ortho and 5 to far_ortho.
                                    e.near_ortho = e.far_ortho = fieldrules::clampTo(v, -kHuge, kHuge) / 2;
                                }),
                    row, 1);
    grid->addWidget(label("LabelPersec2", "pc."), row, 2);

    // Automatic motions: a rate −10 … 10 and the unit of one rate step per frame.
    struct Motion {
        // Object names of the caption, slider and unit list, then the caption text and the list's
        // hint.
        const char *labelName, *caption, *bar, *unitList, *hint;
        // rate points to the engine's −10…10 rate, unit to the engine's numeric step, and unitText
        // to the saved text of the unit list.
        int* rate;
        float* unit;
        std::string* unitText;
        QStringList units;
    };
    // The four motions in order: proper motion, RA rotation, DEC rotation and viewpoint distance.
    const Motion motions[] = {
        {"LabelAutoPm",
         "自動固有運動",
         "TrackBarAutoPm",
         "ComboBoxPmM",
         "時間を進める際のフレームあたりの時間変化の単位（年）です",
         &e.autoPm,
         &e.autoPmUnit,
         &settings_.ComboBoxPmM,
         {"1", "10", "100", "1000", "10000", "100000"}},
        {"LabelAutoRA",
         "自動回転RA",
         "TrackBarAutoRA",
         "ComboBoxAutoRAM",
         "自動的に赤経を回転する際のフレームあたりの回転角度（度）です",
         &e.autoRA,
         &e.autoRAUnit,
         &settings_.ComboBoxAutoRAM,
         {"0.001", "0.01", "0.05", "0.1", "1", "10", "100"}},
        {"LabelAutoDEC",
         "自動回転DEC",
         "TrackBarAutoDEC",
         "ComboBoxAutoDECM",
         "自動的に赤緯を回転する際のフレームあたりの回転角度（度）です",
         &e.autoDEC,
         &e.autoDECUnit,
         &settings_.ComboBoxAutoDECM,
         {"0.001", "0.01", "0.05", "0.1", "1", "10", "100"}},
        {"LabelAutoVpDis",
         "自動距離変化",
         "TrackBarAutoVpDis",
         "ComboBoxAutoVpDisM",
         "自動的に視点距離を変化させる際のフレームあたりの距離（パーセク）です",
         &e.autoVpDis,
         &e.autoVpDisUnit,
         &settings_.ComboBoxAutoVpDisM,
         {"0.001", "0.01", "0.1", "1", "10", "100", "1000", "10000", "100000"}},
    };
    // The motion rows have their own columns, so that the unit lists do not widen the
    // fields above them.
    auto* motionBox = new QWidget;
    auto* motionGrid = new QGridLayout(motionBox);
    motionGrid->setContentsMargins(0, 0, 0, 0);
    motionGrid->setHorizontalSpacing(3);
    motionGrid->setVerticalSpacing(1);
    // Two motions go in each row, three columns each: m = 0 goes to row 0 column 0, m = 1 to row 0
    // column 3, m = 2 to row 1 column 0, and m = 3 to row 1 column 3.
    for (int m = 0; m < 4; ++m) {
        const Motion& motion = motions[m];
        const int r = m / 2, c = (m % 2) * 3;
        // The pointers are copied out because motions is a local array that is gone when the
        // handlers run; capturing motion by reference would leave the handlers pointing at it.
        int* rate = motion.rate;
        float* unit = motion.unit;
        std::string* unitText = motion.unitText;
        motionGrid->addWidget(label(motion.labelName, QString::fromUtf8(motion.caption)), r, c);
        motionGrid->addWidget(trackBar(motion.bar, -10, 10, 0, [rate](int position) { *rate = position; }), r,
                              c + 1);
        // The text is saved as typed, and the engine takes the number motionUnitFromText reads
        // from it.
        QComboBox* units = editableList(motion.unitList, motion.units, QString::fromUtf8(motion.hint),
                                        [unit, unitText](const QString& text) {
                                            *unitText = text.toStdString();
                                            *unit = motionUnitFromText(*unitText);
                                        });
        motionGrid->addWidget(units, r, c + 2);
    }
    // The separation slider runs 0…40, starts at 10 and sits in the row below both motion rows;
    // each position is 0.00001 (see TrackBarSeparationChange).
    motionGrid->addWidget(label("LabelSeparation", "立体視セパレーション"), 2, 0, 1, 2);
    motionGrid->addWidget(
        trackBar("TrackBarSeparation", 0, 40, 10, [this](int p) { TrackBarSeparationChange(p); }), 2, 2, 1,
        4);
    motionGrid->setColumnStretch(1, 1);
    motionGrid->setColumnStretch(4, 1);
    // ++row puts the motion box one row below the depth row, and the row after it takes the spare
    // height.
    grid->addWidget(motionBox, ++row, 0, 1, 6);
    grid->setRowStretch(row + 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);
}

// Loads the page from the engine, the host and settings_.
void THippToolForm::loadMotionPage() {
    HippUI& e = engine_;
    showProjection(e.projection);
    showDoubleClickMode(host_.doubleClickMode());
    // Each slider is set to a copy of the engine's rate.
    for (auto [bar, rate] :
         {std::pair{"TrackBarAutoPm", e.autoPm}, std::pair{"TrackBarAutoRA", e.autoRA},
          std::pair{"TrackBarAutoDEC", e.autoDEC}, std::pair{"TrackBarAutoVpDis", e.autoVpDis}})
        control<QSlider>(bar)->setValue(rate);
    // The unit lists' texts are the units in force.
    for (auto [list, text, unit] :
         {std::tuple{"ComboBoxPmM", &settings_.ComboBoxPmM, &e.autoPmUnit},
          std::tuple{"ComboBoxAutoRAM", &settings_.ComboBoxAutoRAM, &e.autoRAUnit},
          std::tuple{"ComboBoxAutoDECM", &settings_.ComboBoxAutoDECM, &e.autoDECUnit},
          std::tuple{"ComboBoxAutoVpDisM", &settings_.ComboBoxAutoVpDisM, &e.autoVpDisUnit}}) {
        // The unit is also computed here directly, so the engine matches the text whichever signal
        // of the list editableList listens to.
        control<QComboBox>(list)->setEditText(QString::fromStdString(*text));
        *unit = motionUnitFromText(*text);
    }
    // Positions of the separation bar are steps of 0.00001; the nearest step, so that a
    // saved separation reads back as itself.
    const double steps = std::round(host_.stereoSeparationValue() / 0.00001);
    auto* separation = control<QSlider>("TrackBarSeparation");
    const int position = int(fieldrules::clampTo(std::isfinite(steps) ? steps : 10, 0, 40));
    // setValue emits no change when the slider is already at that position, so the handler is then
    // called directly to push the value to the host and the engine.
    if (separation->value() == position)
        TrackBarSeparationChange(position);
    else
        separation->setValue(position);

    auto* units = control<QComboBox>("ComboBoxUnit");
    // The saved unit index is held to 0…2.
    units->setCurrentIndex(std::clamp(settings_.scaleunit, 0, 2));
    if (creating) {
        // The window starts in the automatic unit and keeps the scale length it finds; the
        // field shows it from the first refresh on.
        updateEnables();
        host_.setMapScale(host_.mapScaleLength());
    } else {
        // A settings file: the unit with its handling, then the length in that unit.
        const std::string scale = settings_.scale;
        // scale was copied first because ComboBoxUnitChange, through applyScaleField when the unit
        // is not automatic, overwrites settings_.scale with the field's current text.
        ComboBoxUnitChange();
        // The saved text is read with strtod, formatted into the field, and then applied
        // explicitly in that unit.
        setNumber(control<QLineEdit>("EditScale"), std::strtod(scale.c_str(), nullptr), "######0.##");
        applyScaleField();
    }
    // The view fields are written, and applied, by the per-frame refresh.
}

// Saves the unit and updates the enables, then either lets the host pick the automatic scale or
// reads the field again in the new unit. Switching from parsecs to light years with "10" in the
// field makes the scale 10 light years; the old length is not converted.
void THippToolForm::ComboBoxUnitChange() {
    const int unit = control<QComboBox>("ComboBoxUnit")->currentIndex();
    settings_.scaleunit = unit;
    updateEnables();
    if (unit == 2)
        host_.chooseAutomaticScale();
    else
        applyScaleField();
}

// Returns without change when either control is not found. The field's text and the unit index are
// saved as they are. The length is clamped to 0…1e38, so "-5" gives 0.
void THippToolForm::applyScaleField() {
    auto* field = control<QLineEdit>("EditScale");
    auto* units = control<QComboBox>("ComboBoxUnit");
    if (!field || !units) return;
    settings_.scale = field->text().toStdString();
    settings_.scaleunit = units->currentIndex();
    // In the index test below, the automatic unit (index 2) also counts as light years.
    const double value = fieldrules::clampTo(fieldrules::leadingNumber(settings_.scale), 0, kHuge);
    // Light years unless the unit is parsecs.
    host_.setMapScale(scalebar::scaleLengthFromField(value, units->currentIndex() != 0));
}

// Each position is 0.00001, so position 10 gives 0.0001. The host gets the positive value, while
// the engine keeps its sign: with -0.0002 in force, position 5 gives -0.00005.
void THippToolForm::TrackBarSeparationChange(int position) {
    const float setting = float(position * 0.00001);
    host_.setStereoSeparationValue(setting);
    // The sign chooses which eye sees which image; it stays.
    engine_.stereoSeparation = engine_.stereoSeparation < 0 ? -double(setting) : double(setting);
}
