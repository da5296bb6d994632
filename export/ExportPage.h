#pragma once

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class Recorder;
struct StarWindowSettings;

// The export page ("書き出し") of the star window: the recorder, its file type, frame rate,
// keyboard shortcut and flight-only recording, dome export, and the drawing-area size.
// Every control carries its objectName; its values live in the tool-window settings.
class ExportPage : public QWidget {
    Q_OBJECT
public:
    ExportPage(StarWindowSettings& settings, Recorder& recorder, QWidget* parent = nullptr);

    // Sets every control from the settings (after a settings file was read) and applies the
    // switches that change the program (recorder, flight-only, dome export).
    void reload();

    // Handlers of the page's controls.
    void CheckBoxSaveAnimationClick();
    void CheckBoxRecFlightOnlyClick();
    void ButtonRecStopClick();
    void CheckBoxIsDomeCubicClick();
    void ComboBoxDomeCubicNameChange();
    void CheckBoxDomeCubic3DClick();
    void CheckBoxDomeFisheyeClick();
    void ButtonSetWndowSizeClick();

private:
    void build();
    QLayout* buildDomeMaster();
    // Enables, captions and the status label from the settings and the recorder's state.
    void refresh();
    // Controls of the star window's other pages that dome export changes (absent while the
    // page stands alone).
    template <class T> T* starWindowControl(const char* name) const;
    void domeExportOnStarWindow(bool on);

    StarWindowSettings& settings_;
    Recorder& recorder_;
    bool reloading_ = false;

    QCheckBox* saveAnimation_ = nullptr;
    QGroupBox* recStatus_ = nullptr;
    QPushButton* recStop_ = nullptr;
    QLabel* recStopStatus_ = nullptr;
    QLabel* currentFT_ = nullptr;
    QLabel* currentFrame_ = nullptr;
    QCheckBox* recFlightOnly_ = nullptr;
    QLabel* frameRateLabel_ = nullptr;
    QLineEdit* frameRate_ = nullptr;
    QLabel* fpsLabel_ = nullptr;
    QGroupBox* fileTypeGroup_ = nullptr;
    QButtonGroup* fileType_ = nullptr;
    QGroupBox* shortcutGroup_ = nullptr;
    QButtonGroup* shortcut_ = nullptr;
    QLabel* startFrameLabel_ = nullptr;
    QLineEdit* startFrame_ = nullptr;
    QLabel* endFrameLabel_ = nullptr;
    QLineEdit* endFrame_ = nullptr;
    QCheckBox* domeCubic_ = nullptr;
    QLabel* domeNameLabel_ = nullptr;
    QComboBox* domeName_ = nullptr;
    QLabel* domeFileLabel_ = nullptr;
    QLineEdit* domeFile_ = nullptr;
    QCheckBox* domeCubic3D_ = nullptr;
    QLabel* separationLabel_ = nullptr;
    QLineEdit* separation_ = nullptr;
    QLabel* distanceLabel_ = nullptr;
    QLineEdit* distance_ = nullptr;
    QCheckBox* fisheye_ = nullptr;
    QCheckBox* fisheyeFaces_ = nullptr;
    QLabel* fisheyeSizeLabel_ = nullptr;
    QSpinBox* fisheyeSize_ = nullptr;
    QLabel* fisheyeFieldLabel_ = nullptr;
    QDoubleSpinBox* fisheyeField_ = nullptr;
    QLabel* fisheyeTiltLabel_ = nullptr;
    QDoubleSpinBox* fisheyeTilt_ = nullptr;
    QGroupBox* windowSize_ = nullptr;
    QLineEdit* windowWidth_ = nullptr;
    QLineEdit* windowHeight_ = nullptr;
    QPushButton* setWindowSize_ = nullptr;
};
