// What the live-show panel's controls do: the mode lists, the epoch and the speed, the
// canned commands and display presets, the scenario, star and constellation lists, and the
// relativity bar. Every one runs a main-window command or sets a star-window control.
#include "LiveShowPanel.h"

#include "FieldRules.h"
#include "HippUI.h"
#include "LivePanelButton.h"
#include "PictureFormat.h"
#include "THippToolForm.h"
#include "TSDIAppForm.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>

#include <cstdint>

namespace {

constexpr double kHuge = 1e38;
// Light years per second in the panel, parsecs per second in the star window.
constexpr double kParsecsPerLightYear = 1 / 3.26;

double numberOf(const QString& text) {
    return fieldrules::clampTo(fieldrules::leadingNumber(text.toStdString()), -kHuge, kHuge);
}

} // namespace

void LiveShowPanel::runAction(const char* name) {
    if (QAction* a = form_.action(name); a && a->isEnabled()) a->trigger();
}

// ---- mode lists ----

void LiveShowPanel::ComboBoxLiveProjectionModeChange(const QString& text) {
    if (text == "透視投映モード")
        runAction("HipparcosPerspectiveMode");
    else if (text == "地図モード")
        runAction("HipparcosMapMode");
    else
        projectionList_->setEditText("投映モード");
}

void LiveShowPanel::ComboBoxLiveMagnitudeModeChange(const QString& text) {
    if (text == "見かけの等級") {
        runAction("HipparcosMagVisual");
    } else if (text == "絶対等級") {
        runAction("HipparcosMagAbsolute");
    } else if (text == "太陽からの等級") {
        runAction("HipparcosMagHipp");
    } else {
        magnitudeList_->setEditText("等級表示");
        if (THippToolForm* window = form_.hippTool()) window->showMagnitudeMode(-1);
    }
}

void LiveShowPanel::ComboBoxLivePointingModeChange(const QString& text) {
    if (text == "単純選択")
        runAction("HipparcosPointingMode");
    else if (text == "星間飛行")
        runAction("HipparcosTravelingMode");
    else if (text == "星座線描画")
        runAction("HipparcosLineMode");
    else
        pointingList_->setEditText("選択モード");
}

// ---- epoch ----

void LiveShowPanel::ComboBoxLiveEpochChange(const QString& text) {
    HippUI& e = form_.engine();
    e.setEpoch(float(numberOf(text)));
    // A chosen epoch stops the automatic proper motion.
    form_.setAutoRate(e.autoPm, 0);
}

void LiveShowPanel::TrackBarLiveEpochBarChange(int position) {
    // The star window's automatic proper motion runs the epoch at this rate.
    form_.setAutoRate(form_.engine().autoPm, position);
}

// ---- speed ----

void LiveShowPanel::ComboBoxLiveSpeedChange(const QString& text) {
    const QString parsecs =
        QString::fromStdString(formatPicture(numberOf(text) * kParsecsPerLightYear, "####.##"));
    writingSpeed_ = true;
    if (auto* field = form_.hippTool() ? form_.hippTool()->findChild<QLineEdit*>("EditMotionSpeed") : nullptr)
        field->setText(parsecs); // its change handling sets the flight speed
    else
        form_.engine().setFlightSpeed(float(fieldrules::leadingNumber(parsecs.toStdString())));
    writingSpeed_ = false;
}

void LiveShowPanel::TrackBarLiveSpeedBarChange(int position) {
    const QString text = QString::fromStdString(formatPicture(position, "####"));
    speedList_->setEditText(text);
    ComboBoxLiveSpeedChange(text);
    // A flight under way goes on to its star at the new speed: the flight's frame count
    // follows the speed now, not at the next tick of the frame-rate timer.
    HippUI& e = form_.engine();
    if (e.framesLeft < 0) return;
    e.smartSpeedingTick(form_.frameRate.framesPerSecond, form_.framesToRecord > 0,
                        form_.recorder().recordingRateField());
    e.startFlight();
}

void LiveShowPanel::showFlightSpeed(double parsecsPerSecond) {
    if (writingSpeed_) return;
    speedList_->setEditText(QString::fromStdString(formatPicture(parsecsPerSecond * 3.26, "######.##")));
}

// ---- live commands ----

void LiveShowPanel::ComboBoxLiveCommandChange(const QString& text) {
    switch (kLiveCommands.indexOf(text)) {
    case 0:
        runAction("HipparcosBackToTheSun");
        break;
    case 1:
        runAction("HipparcosBackToCenter");
        break;
    case 2:
        runAction("HipparcosLookAtSun");
        break;
    case 3:
        applyPreset(Preset::Stars);
        break;
    case 4:
        applyPreset(Preset::Neighbourhood);
        break;
    case 5:
        applyPreset(Preset::Galaxies);
        break;
    case 6:
        applyPreset(Preset::GalaxiesWithAxes);
        break;
    case 7:
        runAction("HipparcosLineEnd");
        break;
    case 8:
        runAction("HipparcosConsteFinish");
        break;
    case 9:
        runAction("HipparcosConsteVisible");
        break;
    case 10:
        chooseFlightMode(0);
        break;
    case 11:
        chooseFlightMode(1);
        break;
    default:
        break;
    }
    commandList_->setEditText("コマンド");
}

void LiveShowPanel::setStarWindowBox(const char* name, uint8_t& flag, bool on) {
    // The box's own handling sets the flag; it is set here too, so that a box already in
    // that state still has its handling applied.
    form_.setStarWindowFlag(name, flag, on);
}

void LiveShowPanel::setDistanceFields(const QString& text) {
    HippUI& e = form_.engine();
    THippToolForm* window = form_.hippTool();
    if (!window) {
        e.vp_distance = e.width_ortho = text.toDouble();
        e.near_ortho = e.far_ortho = text.toDouble() / 2;
        return;
    }
    for (const char* name : {"EditVpDistance", "EditMapWidth", "EditMapDepth"})
        if (auto* field = window->findChild<QLineEdit*>(QString::fromLatin1(name)))
            field->setText(text); // its change handling sets the engine field
}

void LiveShowPanel::applyPreset(Preset preset) {
    HippUI& e = form_.engine();
    const bool galaxies = preset == Preset::Galaxies || preset == Preset::GalaxiesWithAxes;
    const bool neighbourhood = preset == Preset::Neighbourhood;
    setStarWindowBox("CheckBoxHipparcosStars", e.show_hipparcos_stars, !galaxies);
    setStarWindowBox("CheckBoxShowGalaxies", e.show_galaxies, galaxies);
    if (galaxies) setStarWindowBox("CheckBoxGalaxySurface", e.galaxies.draw_galaxy_surface, true);
    setStarWindowBox("CheckBoxOurGalaxy", e.draw_our_galaxy, galaxies);
    setDistanceFields(galaxies ? "60000000" : "50");
    if (galaxies) {
        // Lines off whatever their command would do: the action and the flag, directly.
        e.consteVisible = 0;
        form_.action("HipparcosConsteVisible")->setChecked(false);
    }
    if (form_.scaleUnitAutomatic) form_.autoScaleLength();
    setStarWindowBox("CheckBoxShowGrid", e.draw_grid, neighbourhood);
    setStarWindowBox("CheckBoxGridStarLine", e.draw_grid_star_line, neighbourhood);
    setStarWindowBox("CheckBoxGridStarOnly", e.show_grid_star_only, neighbourhood);
    setStarWindowBox("CheckBoxSuperGalacticAxis", e.show_super_galactic_axis,
                     preset == Preset::GalaxiesWithAxes);
}

void LiveShowPanel::chooseFlightMode(int item) {
    auto* list = form_.hippTool() ? form_.hippTool()->findChild<QComboBox*>("ComboBoxMotionMode") : nullptr;
    if (!list) {
        form_.engine().relativisticMode = uint8_t(item);
        showRelativityPanel(item == 1);
        return;
    }
    list->setCurrentIndex(item);
    emit list->activated(item); // with its change handling
}

// ---- scenario ----

void LiveShowPanel::setScenarioLabels(const std::vector<std::string>& labels) {
    const QString text = fileList_->currentText();
    fileList_->clear();
    for (const std::string& label : labels)
        fileList_->addItem(QString::fromStdString(label));
    fileList_->setCurrentIndex(-1);
    fileList_->setEditText(text);
}

void LiveShowPanel::selectScenarioEntry(int index) {
    if (index >= 0 && index < fileList_->count()) fileList_->setCurrentIndex(index);
}

void LiveShowPanel::ComboBoxFileListChange(int index) {
    // The arrow keys go on from the entry chosen here.
    if (!form_.showScenarioEntry(index)) {
        // The user kept unsaved constellations: the list shows the entry still in force.
        fileList_->setCurrentIndex(form_.scenarioIndex);
        return;
    }
    form_.scenarioIndex = index;
}

// ---- star list ----

void LiveShowPanel::setStarListLines(const std::vector<std::string>& lines) {
    const QString text = starList_->currentText();
    starList_->clear();
    for (const std::string& line : lines)
        starList_->addItem(QString::fromStdString(line));
    starList_->view()->setMinimumWidth(starList_->view()->sizeHintForColumn(0) + 24);
    starList_->setCurrentIndex(-1);
    starList_->setEditText(text);
}

void LiveShowPanel::ComboBoxLiveStarChange(const QString& text) {
    if (THippToolForm* window = form_.hippTool())
        window->selectStarByText(text); // the star window's star field selects the star it names
    else
        form_.selectStarByName(text);
}

// ---- constellation list ----

void LiveShowPanel::rebuildConstellationList() {
    const QString text = constellationList_->currentText();
    constellationList_->clear();
    for (const auto& c : form_.engine().constellations)
        constellationList_->addItem(QString::fromStdString(c.name));
    constellationList_->view()->setMinimumWidth(constellationList_->view()->sizeHintForColumn(0) + 24);
    constellationList_->setCurrentIndex(-1);
    constellationList_->setEditText(text);
}

int LiveShowPanel::constellationIndex() const {
    return constellationList_->currentIndex();
}
int LiveShowPanel::constellationCount() const {
    return constellationList_->count();
}

void LiveShowPanel::setConstellationIndex(int index) {
    constellationList_->setCurrentIndex(index);
}

void LiveShowPanel::ComboBoxLiveConstellationChange() {
    const std::string name = constellationList_->currentText().toStdString();
    for (const auto& c : form_.engine().constellations)
        if (c.name == name) constellationShow_->setCaption(c.visible ? "隠す" : "表示");
}

void LiveShowPanel::ButtonLiveConstellationShowClick() {
    const std::string name = constellationList_->currentText().toStdString();
    for (auto& c : form_.engine().constellations)
        if (c.name == name) {
            c.visible = c.visible ? 0 : 1;
            constellationShow_->setCaption(c.visible ? "隠す" : "表示");
        }
}

void LiveShowPanel::ButtonLiveConstellationTraceClick() {
    HippUI& e = form_.engine();
    const std::string name = constellationList_->currentText().toStdString();
    // Each turn replaces the one before: with equal names the last one wins.
    for (const auto& c : e.constellations)
        if (c.name == name) e.turnView(c.ra, c.dec);
}

// ---- relativity ----

void LiveShowPanel::TrackBarRelAutoControlChange(int position) {
    form_.engine().relativitySliderMoved(position);
}
