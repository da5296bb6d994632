#pragma once

#include <QString>

#include <string>

class HippUI;
class QAbstractButton;
class QWidget;
struct StarWindowSettings;

// What the star window needs from the main window, which implements this. The main
// window's commands are its actions, found by name among the host widget's children; the
// rest of its state comes through here.
class StarWindowHost {
public:
    virtual ~StarWindowHost() = default;

    virtual QWidget* hostWidget() = 0;
    virtual HippUI& starMap() = 0;
    // Values of the window's controls that have no engine field.
    virtual StarWindowSettings& starWindowSettings() = 0;

    // A character typed while the window's page tabs have the focus.
    virtual void starWindowTyped(QChar c) = 0;
    // A twin box of a main-window toggle was clicked: the command runs with the box as its
    // sender, so the flag and the action's check mark take the box's state.
    virtual void twinBoxClicked(QAbstractButton* box) = 0;

    // The double-click mode (0 simple select, 1 flight, 2 line drawing) and the text of the
    // magnitude mode ("見かけの等級", "絶対等級", "太陽からの等級").
    virtual int doubleClickMode() const = 0;
    virtual QString magnitudeModeText() const = 0;

    // The map scale bar: its length in parsecs, and the length the scale field and unit list
    // now give (they are in starWindowSettings().scale and .scaleunit).
    virtual float mapScaleLength() const = 0;
    virtual void setMapScale(float parsecs) = 0;
    // The automatic scale length for the current map width.
    virtual void chooseAutomaticScale() = 0;

    // The stereo separation that the stereo keys switch between.
    virtual float stereoSeparationValue() const = 0;
    virtual void setStereoSeparationValue(float value) = 0;
    // Added to the aberration slider on every idle call (−1, 0, +1).
    virtual void setAberrationAutoStep(int step) = 0;
    // The six magnitude presets: apparent, absolute, catalogue, each (faintest magnitude,
    // zero-magnitude size).
    virtual float& magnitudePreset(int slot) = 0;
    // The external program the F1 key starts for the selected star.
    virtual std::string& externalProgramPath() = 0;
};
