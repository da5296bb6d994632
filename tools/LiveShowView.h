#pragma once

#include <QString>

#include <string>
#include <vector>

// The main window's live-show panel as the star window writes to it: the selected star's
// line, the epoch, the flight speed and the relativity readouts. The panel implements this.
class LiveShowView {
public:
    virtual ~LiveShowView() = default;

    // The lines of the panel's star list ("name:HIP"), for naming the selected star.
    virtual std::vector<std::string> liveStarListLines() const = 0;
    // The selected star's line (LabelLiveInfo); the star list goes back to its caption.
    virtual void showLiveStarInfo(const QString& text) = 0;
    // The epoch in the epoch list and in the souvenir layout's epoch label.
    virtual void showLiveEpoch(const QString& epochText) = 0;
    // The star window's speed field changed: the speed list shows it in light years per
    // second (not while the panel itself is writing the field).
    virtual void showFlightSpeed(double parsecsPerSecond) = 0;
    // The relativity panel shows while the flight mode is relativistic.
    virtual void showRelativityPanel(bool relativistic) = 0;
    // Maximum speed and flight duration of the relativistic mode.
    virtual void showRelativitySettings(const QString& maxSpeed, const QString& duration) = 0;
    // A flight under way: the current speed and the elapsed proper time; the motion panel
    // shows while a relativistic flight runs and hides once no flight runs.
    virtual void showFlightProgress(bool flying, bool relativisticFlight, const QString& speed,
                                    const QString& properTime) = 0;
};
