// The page "設定" (settings), its star-drawing half: magnitude mode and limits, colour model,
// sizes, magnitude presets, star primitives and polygons, constellation-line gaps and the
// brightness gamma. The flight half is in FlightSettings.cpp.
#include "THippToolForm.h"

#include "FieldRules.h"
#include "HippUI.h"
#include "PictureFormat.h"
#include "StarWindowHost.h"
#include "UpDownButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <algorithm>

namespace {

// Formats the value with the picture and writes it as the field's whole text; the picture decides
// the digits shown, as in the per-frame refresh.
void setNumber(QLineEdit* field, long double value, const char* picture) {
    field->setText(QString::fromStdString(formatPicture(value, picture)));
}

// The colour-model list shows visual, photographic, old type.
uint8_t colourModelOfItem(int item) {
    // Maps a list item to the engine's colour model: item 0 gives 2, item 1 gives 1, and any other
    // item, including -1 for no selection, gives 0.
    return item == 0 ? 2 : item == 1 ? 1 : 0;
}
// The inverse of colourModelOfItem: model 2 gives item 0 and model 1 gives item 1, while 0 or any
// other value gives item 2, so a model outside 0..2 loads as the old type.
int itemOfColourModel(uint8_t model) {
    return model == 2 ? 0 : model == 1 ? 1 : 2;
}

// Open-cluster sphere resolution for each polygon resolution.
constexpr int kClusterSphereResolution[4] = {0, 0, 1, 2};

// The order must match the action names in ComboBoxMagnitudeModeChange, because that method and
// loadSettingsPage find the mode by the text's index in this list.
const QStringList kMagnitudeModes = {"見かけの等級", "絶対等級", "太陽からの等級"};

} // namespace

void THippToolForm::buildSettingsPage() {
    QWidget* page = addPage("TabSheet4", "設定");
    // Star drawing on the left, flights on the right.
    auto* columns = new QHBoxLayout(page);
    columns->setContentsMargins(4, 2, 4, 2);
    columns->setSpacing(6);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(1);
    grid->setHorizontalSpacing(3);
    columns->addLayout(grid, 1);
    auto* flights = new QVBoxLayout;
    flights->setSpacing(2);
    columns->addLayout(flights, 1);
    HippUI& e = engine_;
    int row = 0;
    // Places one row of the grid. A lone widget spans all three columns. With a second widget, the
    // first takes column 0, and the second takes one column if a third widget follows or it is a
    // line edit, otherwise two. For example, a label with a list puts the list in columns 1 and 2.
    auto addRow = [&](QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr) {
        grid->addWidget(a, row, 0, 1, b ? 1 : 3);
        // Lists take the field's and the unit's columns.
        if (b) grid->addWidget(b, row, 1, 1, c || qobject_cast<QLineEdit*>(b) ? 1 : 2);
        if (c) grid->addWidget(c, row, 2);
        ++row;
    };

    QComboBox* magnitudeMode =
        listBox("ComboBoxMagnitudeMode", kMagnitudeModes, [this](int) { ComboBoxMagnitudeModeChange(); });
    // The placeholder shows while no item is selected, which ComboBoxMagnitudeModeChange sets when
    // the text names no mode.
    magnitudeMode->setPlaceholderText("等級表示");
    addRow(label(nullptr, "表示等級"), magnitudeMode);
    // Both magnitude limits are clamped to -100..100 before they reach the engine.
    addRow(label(nullptr, "最大等級", "表示する最も暗い星の等級です"),
           numberField("EditMaxMag", "表示する最も暗い星の等級です",
                       [&e](double v) { e.max_mag = float(fieldrules::clampTo(v, -100, 100)); }));
    addRow(label(nullptr, "最低等級", "表示する最も明るい星の等級です"),
           numberField("EditMinMag", "表示する最も明るい星の等級です",
                       [&e](double v) { e.min_mag = float(fieldrules::clampTo(v, -100, 100)); }));
    addRow(label(nullptr, "色表現"),
           listBox("ComboBoxColorSizeSetting",
                   {"眼視的：輝度基準・黒体輻射色", "写真的：輝度圧縮・黒体輻射色", "旧タイプ（超光速のみ）"},
                   [&e](int item) { e.ColorSizeSetting = colourModelOfItem(item); }));
    addRow(label(nullptr, "無色表示の最小等級", "デフォルトは4.5です"),
           numberField("EditMinGrayStar", "デフォルトは4.5です", [&e](double v) {
               // A value outside the open range -25..25 is ignored and the engine keeps its old
               // one; once the field loses focus, refreshLive writes that kept value back over the
               // typed text.
               if (v > -25 && v < 25) e.min_bwmag = float(v);
           }));
    addRow(label(nullptr, "星の最大表示サイズ", "デフォルトは150です"),
           numberField("EditMaxStarSize", "デフォルトは150です",
                       [&e](double v) {
                           // Only sizes above 1 are taken; any smaller entry leaves the engine
                           // value unchanged.
                           if (v > 1) e.pointsize_max = float(v);
                       }),
           label(nullptr, "px"));
    addRow(label("LabelZeroSize", "０等星のサイズ", "デフォルトは8です"),
           numberField("EditZeroSize", "０等星の画面上の大きさです",
                       [&e](double v) { e.star_size = float(fieldrules::clampTo(v, 0, 100)); }),
           label(nullptr, "pixel"));
    grid->addWidget(flagBox("CheckBoxColorEmphasis", "星の色を強調する", e.color_emphasis), row++, 0, 1, 3);
    grid->addWidget(flagBox("CheckSyncEpochMag", "Epochと等級の同期", e.syncEpochMag,
                            "Epochを変化させたとき、等級も変化します"),
                    row++, 0, 1, 3);

    // Magnitude presets: which pair the two fields edit.
    addRow(label(nullptr, "デフォルト"),
           editableList("ComboBoxMagDefault", {"apparent", "absolute", "hipparcos"}, "",
                        [this](const QString&) { ComboBoxMagDefaultChange(); }));
    auto* presets = new QWidget;
    auto* presetRow = new QGridLayout(presets);
    presetRow->setContentsMargins(0, 0, 0, 0);
    presetRow->setHorizontalSpacing(2);
    presetRow->addWidget(
        numberField("EditMagDefaultMag", "", [this](double v) { applyMagnitudePreset(0, v); }), 0, 0);
    presetRow->addWidget(label(nullptr, "等"), 0, 1);
    presetRow->addWidget(
        numberField("EditMagDefaultPx", "", [this](double v) { applyMagnitudePreset(1, v); }), 0, 2);
    presetRow->addWidget(label(nullptr, "px"), 0, 3);
    presetRow->setColumnStretch(4, 1);
    grid->addWidget(presets, row++, 0, 1, 3);

    grid->addWidget(flagBox("CheckBoxPointBitmap", "星をbitmap描画", e.PointBitmap,
                            "全ての星が同じサイズで表示されるときにここをチェックします"),
                    row++, 0, 1, 3);
    // One box drives two engine flags, which are set together. loadSettingsPage reads back only
    // the smoothing flag.
    grid->addWidget(checkBox(
                        "CheckBoxSmoothing", "αblending",
                        [&e](bool on) { e.blending = e.smoothing = on ? 1 : 0; },
                        "星を円形にします：αブレンディングとスムージングを有効にします"),
                    row++, 0, 1, 3);
    // After the flag changes, updateEnables runs so the controls that depend on polygon drawing
    // follow it.
    addRow(checkBox("CheckBoxStarPolygon", "明るい星をpolygonで描画", [this, &e](bool on) {
        e.StarPolygon = on ? 1 : 0;
        updateEnables();
    }));
    addRow(label("LabelPolygonPixel", "最大非ポリゴンサイズ", "デフォルトは4.5です"),
           numberField("EditPolygonPixel", "デフォルトは4.5です",
                       [&e](double v) { e.min_polygon_size = float(std::max(v, 0.0)); }),
           label("LabelPolygonPixelUnit", "pixel"));
    // Wraps a slider between two end captions in one cell of the grid; the optional names make the
    // end captions findable as named controls.
    auto slider = [&](const char* labelName, const char* caption, const char* low, const char* high,
                      QSlider* bar, const char* lowName = nullptr, const char* highName = nullptr) {
        auto* box = new QWidget;
        auto* line = new QGridLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(label(lowName, QString::fromUtf8(low)), 0, 0);
        line->addWidget(bar, 0, 1);
        line->addWidget(label(highName, QString::fromUtf8(high)), 0, 2);
        line->setColumnStretch(1, 1);
        addRow(label(labelName, QString::fromUtf8(caption)), box);
    };
    slider("LabelPolygonSize", "ポリゴンサイズ", "小", "大",
           trackBar("TrackBarPolygonSize", -4, 6, 0, [&e](int p) { e.PolygonSize = p; }), "LabelPolygonSmall",
           "LabelPolygonLarge");
    // The range 0..3 matches the four entries of the cluster sphere resolution table.
    slider("LabelPolygonResolution", "ポリゴン解像度", "低", "高",
           trackBar("TrackBarPolygonResolution", 0, 3, 0,
                    [this](int p) { TrackBarPolygonResolutionChange(p); }));
    // The constellation-line offset is clamped to 0..10 degrees.
    addRow(label(nullptr, "星座線オフセット(deg)"), numberField("EditConsteOffset", "", [&e](double v) {
               e.consteOffset = float(fieldrules::clampTo(v, 0, 10));
           }));

    auto* gamma = new QWidget;
    auto* gammaRow = new QGridLayout(gamma);
    gammaRow->setContentsMargins(0, 0, 0, 0);
    gammaRow->addWidget(numberField("EditGammaBB", "デフォルトは1です",
                                    [&e](double v) {
                                        // Only a positive gamma is taken from the field, so typing
                                        // 0 leaves the old value in place.
                                        if (v > 0) e.display_gamma = float(v);
                                    }),
                        0, 0);
    auto* gammaSteps = new UpDownButtons("UpDownGammaBB");
    // Each step changes gamma by 0.01 with a floor of 0.01: from 1.00, one step down gives 0.99,
    // and from 0.01 a step down stays at 0.01. The field is rewritten at once with the same
    // picture refreshLive uses, so the next refresh sees no change.
    connect(gammaSteps, &UpDownButtons::stepped, this, [this, &e](int by) {
        e.display_gamma = std::max(0.01f, e.display_gamma + 0.01f * by);
        setNumber(control<QLineEdit>("EditGammaBB"), e.display_gamma, "##0.0#");
    });
    gammaRow->addWidget(gammaSteps, 0, 1);
    addRow(label(nullptr, "黒体放射輝度のガンマ", "デフォルトは1です"), gamma);
    addRow(label(nullptr, "ガンマ適用基準サイズ", "デフォルトは7です"),
           numberField("EditRefSizeGamma", "デフォルトは7です",
                       [&e](double v) {
                           if (v > 0) e.display_refsize = float(v);
                       }),
           label(nullptr, "px"));

    // The stretch below the last row keeps the rows packed at the top, and column 2 takes the
    // spare width.
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(2, 1);
    // The right-hand column is filled by the flight half of the page.
    buildFlightGroups(flights);
}

// Finds the mode by the list's text rather than its index, so an edited or empty text matches no
// mode. In that case the selection is cleared; otherwise the host action with the same position in
// the actions table is run.
void THippToolForm::ComboBoxMagnitudeModeChange() {
    static const char* const actions[] = {"HipparcosMagVisual", "HipparcosMagAbsolute", "HipparcosMagHipp"};
    auto* list = control<QComboBox>("ComboBoxMagnitudeMode");
    const int item = int(kMagnitudeModes.indexOf(list->currentText()));
    if (item < 0) {
        list->setCurrentIndex(-1); // shows "等級表示"
        return;
    }
    runAction(actions[item]);
}

// Presets are stored in pairs: slot s keeps its faintest magnitude at index 2s and its size at
// 2s+1. For example, "absolute" is slot 1 and reads presets 2 and 3. A text that names no slot
// leaves both fields unchanged.
void THippToolForm::ComboBoxMagDefaultChange() {
    const int slot = int(QStringList{"apparent", "absolute", "hipparcos"}.indexOf(
        control<QComboBox>("ComboBoxMagDefault")->currentText()));
    if (slot < 0) return;
    const float maxMag = host_.magnitudePreset(2 * slot), size = host_.magnitudePreset(2 * slot + 1);
    setNumber(control<QLineEdit>("EditMagDefaultMag"), maxMag, "#0.#");
    setNumber(control<QLineEdit>("EditMagDefaultPx"), size, "#0.#");
}

// which is 0 for the magnitude and 1 for the size. The value is stored through the reference
// magnitudePreset returns, into the slot the list currently names; nothing is stored when the list
// is missing or its text names no slot.
void THippToolForm::applyMagnitudePreset(int which, double value) {
    auto* list = control<QComboBox>("ComboBoxMagDefault");
    if (!list) return;
    const int slot = int(QStringList{"apparent", "absolute", "hipparcos"}.indexOf(list->currentText()));
    if (slot >= 0) host_.magnitudePreset(2 * slot + which) = float(value);
}

// The raw position is kept as the polygon resolution. The table index is clamped to 0..3, so
// positions 0 and 1 give sphere resolution 0, 2 gives 1, and 3 or more gives 2.
void THippToolForm::TrackBarPolygonResolutionChange(int position) {
    engine_.PolygonResolution = position;
    engine_.openClusters.sphereResolution = kClusterSphereResolution[std::clamp(position, 0, 3)];
}

// Fills every star-drawing control from the engine, then the flight half.
void THippToolForm::loadSettingsPage() {
    HippUI& e = engine_;
    showMagnitudeMode(e.magnitude);
    // The magnitude list shows the live-show panel's magnitude text when it names a mode.
    const int shown = int(kMagnitudeModes.indexOf(host_.magnitudeModeText()));
    if (shown >= 0) control<QComboBox>("ComboBoxMagnitudeMode")->setCurrentIndex(shown);
    control<QComboBox>("ComboBoxColorSizeSetting")->setCurrentIndex(itemOfColourModel(e.ColorSizeSetting));
    // These pictures equal the ones refreshLive uses for the fields it also writes, so it finds
    // their text unchanged. The polygon-pixel and constellation-offset fields are written only
    // here.
    const struct {
        const char* name;
        long double value;
        const char* picture;
    } fields[] = {
        {"EditMaxMag", e.max_mag, "##0.##"},
        {"EditMinMag", e.min_mag, "##0.##"},
        {"EditZeroSize", e.star_size, "##0.##"},
        {"EditMinGrayStar", e.min_bwmag, "##0.0#"},
        {"EditMaxStarSize", e.pointsize_max, "###0.#"},
        {"EditPolygonPixel", e.min_polygon_size, "##0.##"},
        {"EditConsteOffset", e.consteOffset, "##0.###"},
        {"EditGammaBB", e.display_gamma, "##0.0#"},
        {"EditRefSizeGamma", e.display_refsize, "#0.##"},
    };
    for (const auto& f : fields)
        setNumber(control<QLineEdit>(f.name), f.value, f.picture);
    const struct {
        const char* name;
        bool value;
    } boxes[] = {
        {"CheckBoxColorEmphasis", e.color_emphasis != 0}, {"CheckSyncEpochMag", e.syncEpochMag != 0},
        {"CheckBoxPointBitmap", e.PointBitmap != 0},      {"CheckBoxSmoothing", e.smoothing != 0},
        {"CheckBoxStarPolygon", e.StarPolygon != 0},
    };
    for (const auto& b : boxes)
        control<QCheckBox>(b.name)->setChecked(b.value);
    control<QSlider>("TrackBarPolygonSize")->setValue(e.PolygonSize);
    auto* resolution = control<QSlider>("TrackBarPolygonResolution");
    resolution->setValue(e.PolygonResolution);
    // The handler is called directly because setValue signals nothing when the value is unchanged.
    // Reading the value back passes on the slider's clamped position, so the cluster sphere
    // resolution is set on every load.
    TrackBarPolygonResolutionChange(resolution->value());
    auto* presets = control<QComboBox>("ComboBoxMagDefault");
    // With no preset chosen, the first slot is selected so the two preset fields show its values.
    if (presets->currentText().isEmpty()) presets->setCurrentIndex(0);
    ComboBoxMagDefaultChange();
    loadFlightGroups();
}
