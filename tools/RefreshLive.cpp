// The per-frame refresh: the fields of the motion and settings pages whose values change
// while the program runs (keys, drags, flights, automatic motions), and the readouts of a
// relativistic flight under way.
#include "THippToolForm.h"

#include "FlightTexts.h"
#include "HippUI.h"
#include "PictureFormat.h"
#include "StarWindowHost.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void THippToolForm::buildLiveFields() {
    HippUI& e = engine_;
    epochList_ = control<QComboBox>("ComboBoxEpoch");
    scaleUnit_ = control<QComboBox>("ComboBoxUnit");
    currentSpeed_ = control<QLabel>("LabelRelCurrentSpeed");
    properTime_ = control<QLabel>("LabelRelProperTime");
    auto add = [this](const char* name, std::function<long double()> value, const char* picture) {
        liveFields_.push_back({control<QLineEdit>(name), std::move(value), picture});
    };
    // The motion page: view direction and distance, field of view, map extent, scale.
    add(
        "EditRotRA", [&e] { return e.rotRA; }, "##0.###");
    add(
        "EditRotDEC", [&e] { return e.rotDEC; }, "##0.###");
    add(
        "EditVpDistance", [&e] { return e.vp_distance; }, "##########0.###");
    add(
        "EditMapWidth", [&e] { return e.width_ortho; }, "##########0.##");
    add(
        "EditMapDepth", [&e] { return e.far_ortho + e.near_ortho; }, "##########0.##");
    add(
        "EditVpAngle", [&e] { return e.angle; }, "##0.##");
    add(
        "EditRotTwist", [&e] { return e.twist; }, "##0.#");
    add(
        "EditScale",
        [this] {
            const double length = host_.mapScaleLength();
            return scaleUnit_->currentIndex() == 0 ? length : length * 3.26;
        },
        "######0.##");
    // The settings page: magnitudes and sizes, flights.
    add(
        "EditMaxMag", [&e] { return e.max_mag; }, "##0.##");
    add(
        "EditMinMag", [&e] { return e.min_mag; }, "##0.##");
    add(
        "EditZeroSize", [&e] { return e.star_size; }, "##0.##");
    add(
        "EditMotionFlame", [&e] { return e.linearFrames; }, "#######0.##");
    add(
        "EditMinGrayStar", [&e] { return e.min_bwmag; }, "##0.0#");
    add(
        "EditGammaBB", [&e] { return e.display_gamma; }, "##0.0#");
    add(
        "EditAcceleration", [&e] { return e.rel_acceleration; }, "#0.#");
    add(
        "EditFlightTime", [&e] { return e.rel_flight_time; }, "#0.#");
    add(
        "EditMaxSpeed", [&e] { return e.rel_speed_max; }, "#0.0#####################");
    add(
        "EditTimeCompression", [&e] { return e.rel_time_shortening; }, "#0.#");
    add(
        "EditMaxStarSize", [&e] { return e.pointsize_max; }, "###0.#");
    add(
        "EditRefSizeGamma", [&e] { return e.display_refsize; }, "#0.##");
}

void THippToolForm::refreshLive() {
    HippUI& e = engine_;
    // A field is written only when its text changes, and never while the user types in it;
    // writing it runs its change handling, so the value in force is the one shown.
    const QString epoch = QString::fromStdString(formatPicture(e.epoch, "##########0.###"));
    if (!epochList_->lineEdit()->hasFocus() && epochList_->currentText() != epoch)
        epochList_->setEditText(epoch);
    for (const LiveField& f : liveFields_) {
        if (f.field->hasFocus()) continue;
        const QString text = QString::fromStdString(formatPicture(f.value(), f.picture));
        if (f.field->text() != text) f.field->setText(text);
    }
    // The automatic distance change in map mode widens the map: the scale follows.
    if (e.autoVpDis != 0 && e.projection == 1 && scaleUnit_->currentIndex() == 2)
        host_.chooseAutomaticScale();
    refreshFlightReadouts();
}

void THippToolForm::refreshFlightReadouts() {
    const HippUI& e = engine_;
    const bool flying = e.framesLeft >= 0 && e.relativisticFlight;
    const QString speed = flying ? QString::fromStdString(currentSpeedText(e.beta)) : "--";
    const QString time =
        flying ? QString::fromStdString(properTimeText(e.rel_speed_max, e.properTime)) : "--";
    if (currentSpeed_->text() != speed) currentSpeed_->setText(speed);
    if (properTime_->text() != time) properTime_->setText(time);
}
