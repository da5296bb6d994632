#pragma once

#include "LiveShowView.h"

#include <QFrame>
#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class LivePanelButton;
class TSDIAppForm;

// The live-show panel: a 75-pixel strip below the star map with large controls for a show
// in front of an audience (epoch, flight speed, the three modes, canned commands, the
// scenario, a star and a constellation to go to) and, in its souvenir layout, the show's
// logo, title and caption for screenshots. Its controls run the main window's commands or
// set the star window's controls; it keeps no state beyond their texts.
class LiveShowPanel : public QFrame, public LiveShowView {
    Q_OBJECT
public:
    static constexpr int kHeight = 75;
    // Items of the command list, in order.
    static const QStringList kLiveCommands;

    LiveShowPanel(TSDIAppForm& form, QWidget* parent);

    // ---- texts the commands write ----
    void showMagnitudeMode(const QString& name);
    void showProjectionMode(const QString& name);
    void showPointingMode(const QString& name);
    // The relativity motion panel, shown when a relativistic flight starts.
    void showRelativityMotion(bool shown);

    // ---- lists filled from elsewhere ----
    void setScenarioLabels(const std::vector<std::string>& labels);
    // Shows the scenario entry chosen (without running the list's change handling).
    void selectScenarioEntry(int index);
    // The star list's items: the built-in stars, or the lines of a star-name file.
    void setStarListLines(const std::vector<std::string>& lines);
    // Refills the constellation list with the names of the model's constellations.
    void rebuildConstellationList();
    // The constellation list's position, as the arrow keys step it (no change handling).
    int constellationIndex() const;
    int constellationCount() const;
    void setConstellationIndex(int index);

    // ---- souvenir box and layouts ----
    QString title() const;
    void setTitle(const QString& title);
    bool souvenirLayout() const;
    void setSouvenirLayout(bool souvenir);
    // Where the keyboard focus goes after a click on the star map.
    QSlider* speedBar() const { return speedBar_; }
    // True for a text field of the panel: keys typed there are the field's alone.
    bool isTextField(const QObject* object) const;

    // ---- what the star window writes (LiveShowView) ----
    std::vector<std::string> liveStarListLines() const override;
    void showLiveStarInfo(const QString& text) override;
    void showLiveEpoch(const QString& epochText) override;
    void showFlightSpeed(double parsecsPerSecond) override;
    void showRelativityPanel(bool relativistic) override;
    void showRelativitySettings(const QString& maxSpeed, const QString& duration) override;
    void showFlightProgress(bool flying, bool relativisticFlight, const QString& speed,
                            const QString& properTime) override;

    // ---- handlers ----
    void ComboBoxLiveProjectionModeChange(const QString& text);
    void ComboBoxLiveMagnitudeModeChange(const QString& text);
    void ComboBoxLivePointingModeChange(const QString& text);
    void ComboBoxLiveEpochChange(const QString& text);
    void TrackBarLiveEpochBarChange(int position);
    void ComboBoxLiveSpeedChange(const QString& text);
    void TrackBarLiveSpeedBarChange(int position);
    void ComboBoxLiveCommandChange(const QString& text);
    void ComboBoxFileListChange(int index);
    void ComboBoxLiveStarChange(const QString& text);
    void ComboBoxLiveConstellationChange();
    void ButtonLiveConstellationShowClick();
    void ButtonLiveConstellationTraceClick();
    void souvenirBoxClick();
    void souvenirEditDone();
    void TrackBarRelAutoControlChange(int position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildNormalControls();
    void buildStarAndConstellationControls();
    void buildSouvenirBox();
    void buildRelativityPanels();
    void buildLogoPanel();
    void applyColours();
    // The four display presets of the command list.
    enum class Preset { Stars, Neighbourhood, Galaxies, GalaxiesWithAxes };
    void applyPreset(Preset preset);
    void setDistanceFields(const QString& text);
    void setStarWindowBox(const char* name, uint8_t& flag, bool on);
    void chooseFlightMode(int item);
    void runAction(const char* name);
    void setLabelText(QLabel* label, const QString& text);

    TSDIAppForm& form_;
    QComboBox *epochList_ = nullptr, *speedList_ = nullptr, *projectionList_ = nullptr,
              *magnitudeList_ = nullptr, *pointingList_ = nullptr, *commandList_ = nullptr,
              *fileList_ = nullptr, *starList_ = nullptr, *constellationList_ = nullptr;
    QSlider *epochBar_ = nullptr, *speedBar_ = nullptr, *relAutoBar_ = nullptr;
    QLabel *info_ = nullptr, *speedUnit_ = nullptr, *souvenirTitle_ = nullptr, *souvenirCaption_ = nullptr;
    QLabel *maxSpeed_ = nullptr, *timeCompression_ = nullptr, *currentSpeed_ = nullptr,
           *properTime_ = nullptr;
    QLabel *logoProjection_ = nullptr, *logoMagnitude_ = nullptr, *logoEpoch_ = nullptr;
    QLineEdit *titleField_ = nullptr, *captionField_ = nullptr;
    QFrame *bevel_ = nullptr, *souvenir_ = nullptr, *relativity_ = nullptr, *relativityMotion_ = nullptr,
           *logoPanel_ = nullptr;
    LivePanelButton *starMove_ = nullptr, *starTrace_ = nullptr, *constellationShow_ = nullptr,
                    *constellationTrace_ = nullptr;
    // Set while the panel writes the star window's speed field, whose echo it ignores.
    bool writingSpeed_ = false;
    // A press on the souvenir box that a release makes a click.
    bool souvenirPressed_ = false;
};
