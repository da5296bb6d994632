#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class HippUI;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QSlider;
class QTabWidget;
class QVBoxLayout;
class StarWindowHost;
struct StarWindowSettings;

// The star window: a tool window beside the main window. Its first page shows the selected
// star and selects stars by HIP number or name; the other pages hold most of the program's
// settings. Every control writes its engine field or setting as soon as it changes, a few
// run main-window commands, and the per-frame refresh writes back what changed elsewhere.
// Closing the window only hides it.
class THippToolForm : public QWidget {
    Q_OBJECT
public:
    // Window height each page sets when it becomes active.
    static constexpr int kPageHeights[6] = {220, 248, 322, 383, 220, 362};

    THippToolForm(StarWindowHost& host, QWidget* parent);
    ~THippToolForm() override;
    // The window's creation: applies the place and the settings to every control (with
    // `creating` set), once the main window can reach the window's controls.
    void FormCreate();

    // Fills the star page for the selected star (and the main window's caption).
    void refreshStar();
    // After every frame: the fields whose values change while the program runs.
    void refreshLive();

    // Loads every control from the engine fields and the settings, each with its change
    // handling, as after a settings file is read.
    void loadControls();

    // The HIP field's change handling: selects the star its text names (also run by the X
    // key and the live-show star list after they put their text into the field).
    void ComboBoxHIPChange();
    // Puts text into the HIP field and runs its change handling.
    void selectStarByText(const QString& text);
    // The lines of the HIP field's list: its built-in items, or a star-name file's lines.
    void setStarListLines(const std::vector<std::string>& lines);
    std::vector<std::string> starListLines() const;

    // Main-window modes shown here; the lists select their item without their change handling.
    void showProjection(int projection);
    void showMagnitudeMode(int magnitudeMode);
    void showDoubleClickMode(int mode);
    void showLineDistanceUnit(int unit);
    // The stay-on-top window style (HipparcosHippToolAlwaysTop).
    void setStaysOnTop(bool onTop);
    // Place, visibility and window style from the settings (after a settings file is read).
    void applyPlacement();
    // The idle loop's aberration auto step moves the slider, whose change handling follows.
    void stepAberrationSlider(int by);
    // Enables and disables controls from the modes and options now in force.
    void updateEnables();
    // The export page, whose contents are built elsewhere.
    QWidget* exportPage() const { return exportPage_; }
    void setExportPageContents(QWidget* contents);

    // True from the start of the window's creation until it has applied all settings.
    bool creating = false;

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- pages ----
    QWidget* addPage(const char* name, const QString& caption);
    void buildStarPage();
    void buildMotionPage();
    void buildDisplayPage();
    void buildSettingsPage();
    void buildFlightGroups(QVBoxLayout* column);
    void buildFilesPage();
    void pageChanged(int index);

    // ---- loading and refreshing ----
    void loadMotionPage();
    void loadDisplayPage();
    void loadSettingsPage();
    void loadFlightGroups();
    void loadFilesPage();
    void buildLiveFields();
    void refreshFlightReadouts();

    // ---- handlers ----
    void ComboBoxUnitChange();
    void applyScaleField();
    void TrackBarSeparationChange(int position);
    void ComboBoxMagnitudeModeChange();
    void ComboBoxMagDefaultChange();
    void applyMagnitudePreset(int which, double value);
    void ComboBoxMotionModeChange();
    void ComboBoxRelAutoCalcChange();
    void CheckBoxSmartSpeedingClick();
    void TrackBarAberrationVelocityChange(int position);
    void EditAutoAberrationVelocityChange();
    void aberrationAutoStep(int step);
    void TrackBarPolygonResolutionChange(int position);
    void applyGridField(QLineEdit* field, QComboBox* unit, float& target);
    void chooseFile(QLineEdit* field, const QString& filter);

    // ---- control helpers ----
    template <class T> T* control(const char* name) const { return findChild<T*>(QString::fromLatin1(name)); }
    QLabel* label(const char* name, const QString& text, const QString& hint = {});
    QLineEdit* numberField(const char* name, const QString& hint, std::function<void(double)> apply);
    QLineEdit* readOnlyField(const char* name);
    QCheckBox* checkBox(const char* name, const QString& text, std::function<void(bool)> apply,
                        const QString& hint = {});
    QCheckBox* flagBox(const char* name, const QString& text, uint8_t& flag, const QString& hint = {});
    QCheckBox* twinBox(const char* name, const QString& text, const QString& hint = {});
    QCheckBox* actionBox(const char* name, const char* actionName);
    QComboBox* listBox(const char* name, const QStringList& items, std::function<void(int)> chosen);
    QComboBox* editableList(const char* name, const QStringList& items, const QString& hint,
                            std::function<void(const QString&)> changed);
    QSlider* trackBar(const char* name, int minimum, int maximum, int position,
                      std::function<void(int)> moved);
    static void compactList(QComboBox* list);
    void runAction(const char* actionName);
    void setEnabled(std::initializer_list<const char*> names, bool enabled);

    StarWindowHost& host_;
    HippUI& engine_;
    StarWindowSettings& settings_;
    QTabWidget* pages_ = nullptr;
    QWidget* exportPage_ = nullptr;
    QComboBox* hipField_ = nullptr;
    // The read-only fields of the star page, in their table order (RA … Vr).
    std::vector<QLineEdit*> starFields_;
    QLabel* starName_ = nullptr;
    // The HIP field is being typed in: its text stays as typed while its star is shown.
    bool typingInHipField_ = false;
    bool shownWithHost_ = false;
    // What the per-frame refresh writes: each field with its value and picture.
    struct LiveField {
        QLineEdit* field;
        std::function<long double()> value;
        const char* picture;
    };
    std::vector<LiveField> liveFields_;
    QComboBox* epochList_ = nullptr;
    QComboBox* scaleUnit_ = nullptr;
    QLabel* currentSpeed_ = nullptr;
    QLabel* properTime_ = nullptr;
};
