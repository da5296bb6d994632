// SPDX-License-Identifier: GPL-3.0-or-later
// Pointer and keyboard input of the star map.
#include "GLView.h"
#include "KeyMap.h"
#include "TConsteToolForm.h"
#include "THippToolForm.h"
#include "TSDIAppForm.h"

#include <QAbstractButton>
#include <QSlider>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>

#include <algorithm>
#include <iterator>

namespace {
// Indexed by the digit typed: '0' sets max_mag to 0.5, '4' to 4.5 and '9' to 20.0; the '-' key
// sets -0.5 outside this table.
constexpr float kMaxMagnitudeKeys[10] = {0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8.5f, 20.0f};
}

// The press position is both the drag origin the engine measures from and the point a later double
// click picks at; a right press also opens the popup menu at the global position.
void TSDIAppForm::viewMousePress(QMouseEvent* e) {
    mouseOverLivePanel = false;
    const QPoint p = e->position().toPoint();
    lastMouseX = p.x();
    lastMouseY = p.y();
    engine_->lastPointerX = p.x();
    engine_->lastPointerY = p.y();
    if (e->button() == Qt::RightButton && popupMenu_) popupMenu_->popup(e->globalPosition().toPoint());
}

void TSDIAppForm::viewMouseMove(QMouseEvent* e) {
    mouseOverLivePanel = false;
    const QPoint p = e->position().toPoint();
    const Qt::MouseButtons b = e->buttons();
    const Qt::KeyboardModifiers m = e->modifiers();
    const bool left = b & Qt::LeftButton, middle = b & Qt::MiddleButton;
    const bool shift = m & Qt::ShiftModifier, alt = m & Qt::AltModifier, ctrl = m & Qt::ControlModifier;
    HippUI& eng = *engine_;

    // The branches are tried in order. For example, left with Shift and Ctrl skips the distance
    // branch because that one needs !ctrl, and it reaches the twist branch. Middle with Shift
    // alone falls through to the angle branch.
    bool drew = true;
    if (left && alt && !middle && !shift && !ctrl) {
        eng.dragRaDec(p.x(), p.y());
    } else if (left && !middle && !shift && !alt && !ctrl) {
        eng.trackballRotate(p.x(), p.y());
    } else if ((left && middle && !shift && !alt && !ctrl) || (left && shift && !middle && !alt && !ctrl)) {
        // Projection 0 changes the viewpoint distance; any other projection changes the map width
        // instead.
        if (eng.projection == 0) {
            eng.dragDistance(p.x(), p.y());
        } else {
            eng.dragMapWidth(p.x(), p.y());
            // A new map width changes the scale, so the scale length is recomputed when it is
            // automatic.
            if (scaleUnitAutomatic) autoScaleLength();
        }
    } else if ((left && shift && ctrl && !middle && !alt) || (middle && shift && ctrl && !left && !alt)) {
        eng.dragTwist(p.x(), p.y());
    } else if (middle || (left && ctrl)) {
        if (eng.projection == 0)
            eng.dragAngle(p.x(), p.y());
        else
            drew = false; // no field-of-view change on the map
    } else {
        drew = false;
    }
    // The view is redrawn only when a drag was handled, and never while a recording is busy
    // drawing its own frames.
    if (drew && !recordingBusy) RenderFrame();
}

// The release point is kept as well, so viewDoubleClick picks where the button last went up.
void TSDIAppForm::viewMouseRelease(QMouseEvent* e) {
    mouseOverLivePanel = false;
    const QPoint p = e->position().toPoint();
    lastMouseX = p.x();
    lastMouseY = p.y();
}

void TSDIAppForm::viewDoubleClick() {
    // Picking needs the view's GL context; when it cannot be made current the double click does
    // nothing.
    if (!glView_->makeCurrent()) return;
    const auto [w, h] = drawableClientSize(glView_->width(), glView_->height());
    engine_->pick(lastMouseX, lastMouseY, w, h);
    doubleClickActions();
    if (hippTool_) hippTool_->refreshStar();
}

bool TSDIAppForm::isKeyTarget(QObject* watched) const {
    // The GL view is checked by pointer before the cast, because its key events always belong to
    // this window.
    if (watched == glView_) return true;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys typed into this window or any of its controls; tool windows keep their own.
    return widget && widget->window() == this;
}

bool TSDIAppForm::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && isKeyTarget(watched)) {
        auto* k = static_cast<QKeyEvent*>(event);
        // A key a control does not take is passed on to its parents: count it once.
        const KeySeen seen{int(event->type()), k->key(), k->timestamp(), k->text()};
        if (seen.type != lastKey_.type || seen.key != lastKey_.key || seen.timestamp != lastKey_.timestamp ||
            seen.text != lastKey_.text) {
            lastKey_ = seen;
            // Printable text acts on press, so auto-repeat repeats it. Named keys act on release
            // and skip auto-repeat, so one press of an arrow key steps once.
            if (event->type() == QEvent::KeyPress) {
                for (QChar c : k->text())
                    if (c.isPrint()) characterTyped(c);
            } else if (!k->isAutoRepeat()) {
                const int key = vk::fromQt(k->key(), k->modifiers());
                // vk::fromQt yields 0 for keys with no mapping, and those are dropped.
                if (key) keyReleased(key, k->modifiers() & Qt::ControlModifier);
            }
        }
    }
    // The base class result is returned, so the event is never consumed here and controls still
    // receive their keys.
    return QMainWindow::eventFilter(watched, event);
}

void TSDIAppForm::characterTyped(QChar c) {
    // While the pointer is over the live-show panel, typed keys leave the map alone.
    if (mouseOverLivePanel) return;
    HippUI& e = *engine_;
    // Characters with no Latin-1 form become 0 and land in the default case.
    const char ch = char(c.toLatin1());
    if (ch >= '0' && ch <= '9') {
        e.max_mag = kMaxMagnitudeKeys[ch - '0'];
        return;
    }
    // An action is triggered only if it exists and is enabled, so a disabled command ignores its
    // key.
    auto run = [this](const char* name) {
        if (QAction* a = action(name); a && a->isEnabled()) a->trigger();
    };
    // The step is applied to the current rate and setAutoRate clamps the result. For example, 'r'
    // at autoPm 10 gives 11, which stays 10.
    auto cycleAuto = [&](int& rate, int delta) { setAutoRate(rate, delta == 0 ? 0 : rate + delta); };
    switch (ch) {
    case '-': e.max_mag = -0.5f; break;
    case 'A': run("HipparcosMagVisual"); break;
    case 'Z': run("HipparcosMagAbsolute"); break;
    case 'Q': run("HipparcosMagHipp"); break;
    case 'C': run("HipparcosLookAtSun"); break;
    case 'E': run("HipparcosStartMotion"); break;
    // Motion is started before the return to centre, in that order.
    case 'D':
        run("HipparcosStartMotion");
        run("HipparcosBackToCenter");
        break;
    case 'S': run("HipparcosBackToTheSun"); break;
    case 'W': run("HipparcosBackToCenter"); break;
    case 'X':
        if (hippTool_)
            hippTool_->selectStarByText("太陽");
        else
            selectStarByName("太陽");
        break;
    case 'F':
        // 'F' stops proper motion and also resets the epoch to the catalog epoch; 'f' only stops.
        setAutoRate(e.autoPm, 0);
        e.setEpoch(HippData::kCatalogEpoch);
        break;
    case 'f': setAutoRate(e.autoPm, 0); break;
    case 'v': cycleAuto(e.autoPm, -1); break;
    case 'r': cycleAuto(e.autoPm, +1); break;
    case 'a': cycleAuto(e.autoRA, -1); break;
    case 'd': cycleAuto(e.autoRA, +1); break;
    case 's': setAutoRate(e.autoRA, 0); break;
    case 'z': cycleAuto(e.autoDEC, -1); break;
    case 'c': cycleAuto(e.autoDEC, +1); break;
    case 'x': setAutoRate(e.autoDEC, 0); break;
    case 'q': cycleAuto(e.autoVpDis, -1); break;
    case 'e': cycleAuto(e.autoVpDis, +1); break;
    case 'w': setAutoRate(e.autoVpDis, 0); break;
    case 'G': {
        // Grid cycle: off → grid and lines → grid only → off.
        const bool none = !e.draw_grid && !e.draw_grid_star_line, both = e.draw_grid && e.draw_grid_star_line;
        // Trace: none gives grid on and lines on; both gives grid on and lines off; grid alone
        // gives both off; lines alone also gives both off.
        setStarWindowFlag("CheckBoxShowGrid", e.draw_grid, none || both);
        setStarWindowFlag("CheckBoxGridStarLine", e.draw_grid_star_line, none);
        break;
    }
    case 'g': {
        // Galaxy cycle over (galaxies, names): (off, off) → (on, on) → (on, off), our galaxy
        // switched on → (off, on) → (off, off), our galaxy switched off.
        const bool shown = e.show_galaxies, named = e.show_galaxy_names;
        // The galaxy step (on, on) to (on, off) switches our galaxy on, and (off, on) to (off,
        // off) switches it off. The other steps keep it as it is.
        const bool ours = shown && named ? true : !shown && named ? false : e.draw_our_galaxy;
        // The next value for galaxies is shown==named and for names it is !named. This walks the
        // four states in the order the comment above gives.
        setStarWindowFlag("CheckBoxShowGalaxies", e.show_galaxies, shown == named);
        setStarWindowFlag("CheckBoxShowGalaxyNames", e.show_galaxy_names, !named);
        setStarWindowFlag("CheckBoxOurGalaxy", e.draw_our_galaxy, ours);
        break;
    }
    case 'o': {
        // Open-cluster cycle: (off, off) → (on, on) → (on, off) → (off, on) → (off, off).
        const bool shown = e.show_open_cluster, named = e.show_open_cluster_name;
        setStarWindowFlag("CheckBoxShowOpenCluster", e.show_open_cluster, shown == named);
        setStarWindowFlag("CheckBoxOpenClusterName", e.show_open_cluster_name, !named);
        break;
    }
    case 'H':
        setStarWindowFlag("CheckBoxHipparcosStars", e.show_hipparcos_stars, !e.show_hipparcos_stars);
        break;
    case 'V':
        setStarWindowFlag("CheckBoxColorEmphasis", e.color_emphasis, !e.color_emphasis);
        break;
    case 'I': run("WindowHippTool"); break;
    case 'L': run("WindowConsteTool"); break;
    case 'l': run("HipparcosConsteVisible"); break;
    case 'N': run("HipparcosConsteNameVisible"); break;
    case 'n': run("HipparcosStarNameVisible"); break;
    case 'R': run("HipparcosScaleShow"); break;
    // 'm' switches to whichever of map and perspective mode is not current.
    case 'm': run(e.projection == 0 ? "HipparcosMapMode" : "HipparcosPerspectiveMode"); break;
    case 'p': run("HipparcosPointingMode"); break;
    case 't': run("HipparcosTravelingMode"); break;
    case 'u':
        // Line distance unit 0 goes to the parsec action and 2 goes to none; any other value goes
        // to light years.
        run(e.line_distance_unit == 0   ? "HipparcosLineDistancePersec"
            : e.line_distance_unit == 2 ? "HipparcosLineDistanceNone"
                                        : "HipparcosLineDistanceLightYear");
        break;
    default: break;
    }
}

void TSDIAppForm::keyReleased(int key, bool ctrl) {
    if (mouseOverLivePanel) return;
    auto run = [this](const char* name) {
        if (QAction* a = action(name); a && a->isEnabled()) a->trigger();
    };
    HippUI& e = *engine_;
    const int entries = int(scenarioLines.size());
    switch (key) {
    case vk::Back:
    case vk::Delete: run("HipparcpsUndoPoint"); break;
    case vk::Return: run("HipparcosConsteFinish"); break;
    case vk::Space: run(clickMode == 2 ? "HipparcosLineEnd" : "HipparcosLineMode"); break;
    case vk::Left:
        // From index 0, Left shows entry -1, which only clears the constellations, and the index
        // becomes -1. Right from -1 shows entry 0. Both keys are ignored in clickMode 2, and the
        // index stays put if the user refuses to discard edits.
        if (entries > 0 && scenarioIndex >= 0 && clickMode != 2 && showScenarioEntry(scenarioIndex - 1))
            --scenarioIndex;
        break;
    case vk::Right:
        if (scenarioIndex < entries - 1 && clickMode != 2 && showScenarioEntry(scenarioIndex + 1)) ++scenarioIndex;
        break;
    case vk::Up:
    case vk::Down:
        liveConstellationKey(key == vk::Up, ctrl);
        break;
    case vk::L:
        if (ctrl) run("WindowLiveShow");
        break;
    case vk::M:
        if (ctrl) run("WindowShowMenu");
        break;
    case vk::P:
        if (ctrl) run("FilePrint");
        break;
    case vk::R:
        if (ctrl) recorder_->shortcutPressed(2);
        break;
    case vk::F12: recorder_->shortcutPressed(1); break;
    case vk::Multiply:
        if (ctrl) {
            const double s = stereoSeparationSetting;
            // The separation cycles 0 → s → -s → 0. Any other value, for example one left over
            // after the setting changed, returns to 0.
            if (e.stereoSeparation == 0)
                e.stereoSeparation = s;
            else if (e.stereoSeparation == s)
                e.stereoSeparation = -s;
            else
                e.stereoSeparation = 0;
        }
        break;
    case vk::F1:
        launchExternalProgram();
        break;
    default: break;
    }
}

void TSDIAppForm::launchExternalProgram() {
    const HippUI& e = *engine_;
    // Nothing is launched without a configured program or with no picked star.
    if (ExecFilePathHIP.empty() || e.picked.index < 0) return;
    // The program gets the HIP number as its one argument; no shell is involved.
    QProcess::startDetached(QString::fromStdString(ExecFilePathHIP), {QString::number(e.picked.hip)});
}

void TSDIAppForm::setAutoRate(int& rate, int value) {
    rate = std::clamp(value, -10, 10);
    const HippUI& e = *engine_;
    // The slider is found by comparing the reference's address with the engine fields, so any
    // other int updates the viewpoint-distance slider.
    const char* bar = &rate == &e.autoPm    ? "TrackBarAutoPm"
                      : &rate == &e.autoRA  ? "TrackBarAutoRA"
                      : &rate == &e.autoDEC ? "TrackBarAutoDEC"
                                            : "TrackBarAutoVpDis";
    // The slider is updated only when the star tool window exists and has that child.
    if (auto* slider = hippTool_ ? hippTool_->findChild<QSlider*>(bar) : nullptr) slider->setValue(rate);
}

void TSDIAppForm::setStarWindowFlag(const char* boxName, uint8_t& flag, bool on) {
    flag = on ? 1 : 0;
    // The engine flag is set even when the star window has no such checkbox.
    if (QAbstractButton* box = starWindowBox(boxName)) box->setChecked(on);
}

void TSDIAppForm::selectStarByName(const QString& text) {
    const QString t = text.trimmed();
    // "太陽" selects HIP 0. Any other text must parse as a whole integer, and non-numeric text
    // selects nothing.
    if (t == QStringLiteral("太陽")) {
        engine_->selectByHip(0);
        return;
    }
    bool ok = false;
    const int hipNumber = t.toInt(&ok);
    if (ok) engine_->selectByHip(hipNumber);
}

void TSDIAppForm::doubleClickActions() {
    HippUI& e = *engine_;
    if (clickMode == 1) {
        // Seconds of relativistic flight become frames at the measured rate; without this a
        // flight started by a double click used whatever rate the last command left (one
        // frame per second at start).
        if (framesToRecord <= 0) e.prepareFlightFrameRate(false, 0, frameRate.framesPerSecond);
        e.startFlight();
    }
    // In clickMode 2 a double click adds the picked star to the line being drawn.
    if (clickMode == 2) e.addSelectedStar();
}

void TSDIAppForm::liveConstellationKey(bool up, bool ctrl) {
    HippUI& e = *engine_;
    const int count = int(e.constellations.size());
    if (scenarioLines.empty() || count == 0) return;
    if (!up) {
        // Down steps back to 0 at the lowest. Ctrl+Down does nothing.
        if (!ctrl && liveConstellationIndex_ > 0) --liveConstellationIndex_;
        return;
    }
    if (!ctrl) {
        if (liveConstellationIndex_ < count - 1) ++liveConstellationIndex_;
        return;
    }
    // Ctrl+Up turns to the current constellation. After a scenario entry the index is -1, so
    // Ctrl+Up does nothing until Up is pressed once.
    if (liveConstellationIndex_ >= 0 && liveConstellationIndex_ < count) {
        // std::next walks from the start, so the constellation container need not be random
        // access.
        const auto& c = *std::next(e.constellations.begin(), liveConstellationIndex_);
        e.turnView(c.ra, c.dec);
    }
}

bool TSDIAppForm::showScenarioEntry(int index) {
    // The entry replaces the constellations: unsaved ones are kept if the user says so.
    if (consteToolForm_ && !consteToolForm_->maySaveOrDiscard()) return false;
    liveConstellationIndex_ = -1;
    if (consteToolForm_)
        consteToolForm_->clearForScenario();
    else
        engine_->clearConstellations();
    // An index outside the list still counts as shown: the view is left cleared. Left uses this
    // for entry -1.
    if (index < 0 || index >= int(scenarioLines.size())) return true;
    const std::string& path = scenarioLines[size_t(index)];
    std::error_code ec;
    // The error_code overload reports a bad path without throwing, and a missing file also leaves
    // the view cleared.
    if (!std::filesystem::is_regular_file(path, ec)) return true;
    // The entry's file goes through the constellation window's editor into the model.
    if (consteToolForm_) consteToolForm_->showScenarioFile(path);
    return true;
}
