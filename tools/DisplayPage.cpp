// The page "表示" (display): grid, axes, scale bar, constellation lines, stars and their
// filters, open clusters and galaxies.
#include "THippToolForm.h"

#include "FieldRules.h"
#include "HippUI.h"
#include "PictureFormat.h"
#include "ScaleBar.h"
#include "StarWindowHost.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

// Builds a two-column grid: columns 0–3 hold the grid, axis, scale and constellation controls, and
// column 4 holds the star, cluster and galaxy boxes. Each flagBox is handed an engine field, and
// loadDisplayPage copies that same field back into the box of the same object name. A box added
// here must also be added to that table, or it will not show the engine's state on load.
void THippToolForm::buildDisplayPage() {
    QWidget* page = addPage("TabSheet3", "表示");
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(1);
    HippUI& e = engine_;

    // Grid in the galactic plane: spacing, line count, lines to the stars.
    grid->addWidget(flagBox("CheckBoxShowGrid", "グリッド（銀河面）を表示する", e.draw_grid), 0, 0, 1, 4);
    auto* gridWidth = new QLineEdit;
    auto* gridUnit = new QComboBox;
    auto* starLineMax = new QLineEdit;
    auto* starLineUnit = new QComboBox;
    // Shared set-up for the two length fields. Both get a parsec / light-year list (index 0
    // parsecs, index 1 light years), and both of their signals go to applyGridField with the
    // engine field passed by reference, so typing a number and switching the unit write the same
    // target.
    auto unitField = [&](QLineEdit* field, QComboBox* unit, const char* fieldName, const char* unitName,
                         float& target) {
        field->setObjectName(QString::fromLatin1(fieldName));
        unit->setObjectName(QString::fromLatin1(unitName));
        unit->addItems({"パーセク", "光年"});
        connect(field, &QLineEdit::textChanged, this,
                [this, field, unit, &target] { applyGridField(field, unit, target); });
        // Choosing a unit reads the field again in that unit.
        connect(unit, &QComboBox::activated, this,
                [this, field, unit, &target] { applyGridField(field, unit, target); });
    };
    unitField(gridWidth, gridUnit, "EditShowGridWidth", "ComboBoxShowGridUnit", e.grid_step);
    unitField(starLineMax, starLineUnit, "EditGridStarLineMax", "ComboBoxGridStarLineMaxUnit",
              e.grid_star_height);
    // The fixed width fits the text "-1000.25" plus 10 pixels, so the fields do not stretch with
    // the grid.
    for (QLineEdit* field : {gridWidth, starLineMax})
        field->setFixedWidth(field->fontMetrics().horizontalAdvance("-1000.25") + 10);
    grid->addWidget(label(nullptr, "間隔"), 1, 0);
    grid->addWidget(gridWidth, 1, 1);
    grid->addWidget(gridUnit, 1, 2);
    // The line count is the typed number truncated, made positive and capped at 16777215: "-3.7"
    // gives 3 and "1e9" gives 16777215.
    grid->addWidget(
        numberField("EditShowGridNumber", "",
                    [&e](double v) { e.grid_number = int(std::min(std::fabs(std::trunc(v)), 16777215.0)); }),
        2, 1);
    grid->addWidget(label(nullptr, "×2＋1本"), 2, 2);
    grid->addWidget(flagBox("CheckBoxGridStarLine", "グリッド面と星を線で結ぶ", e.draw_grid_star_line), 3, 0,
                    1, 4);
    grid->addWidget(starLineMax, 4, 1);
    grid->addWidget(starLineUnit, 4, 2);
    grid->addWidget(label(nullptr, "まで"), 4, 3);
    grid->addWidget(flagBox("CheckBoxGridStarOnly", "グリッド範囲内の星のみ表示", e.show_grid_star_only), 5,
                    0, 1, 4);
    grid->addWidget(flagBox("CheckBoxGalaxyAxis", "銀河中心・銀河北極方向を示す", e.draw_galaxy_axis,
                            "白線が銀河中心方向です"),
                    6, 0, 1, 4);
    grid->addWidget(
        flagBox("CheckBoxSuperGalacticAxis", "超銀河座標軸・ＸＹ面の表示", e.show_super_galactic_axis), 7, 0,
        1, 4);
    // Twin boxes have no engine field here; loadDisplayPage sets this one from the host action
    // HipparcosScaleShow.
    grid->addWidget(twinBox("CheckBoxShowScale", "地図モードでスケールの表示"), 8, 0, 1, 4);
    // Each actionBox is given the name of a host action; loadDisplayPage does not set these three
    // boxes.
    grid->addWidget(actionBox("CheckBoxConsteLineShow", "HipparcosConsteVisible"), 9, 0, 1, 4);
    grid->addWidget(actionBox("CheckBoxConsteNameShow", "HipparcosConsteNameVisible"), 10, 0, 1, 4);
    grid->addWidget(actionBox("CheckBoxSyncEpochConste", "HipparcosSyncEpochConste"), 11, 0, 1, 4);
    grid->addWidget(
        listBox("ComboBoxConsteLinerDistance",
                {"星座線の星間距離：表示なし", "星座線の星間距離：パーセク", "星座線の星間距離：光年"},
                [this](int item) {
                    // Item 1 runs the parsec action and item 2 the light-year action; any other
                    // index, including 0, runs the action that hides the distances.
                    runAction(item == 1   ? "HipparcosLineDistancePersec"
                              : item == 2 ? "HipparcosLineDistanceLightYear"
                                          : "HipparcosLineDistanceNone");
                }),
        12, 0, 1, 4);

    // Second column: stars and their filters, open clusters, galaxies.
    const int c = 4;
    // The second column starts at grid column 4, to the right of column 3, which takes the spare
    // width (see the column stretch below) and so keeps the two columns apart.
    grid->addWidget(flagBox("CheckBoxHipparcosStars", "星を表示 (HIP,ESA SP-1200)", e.show_hipparcos_stars),
                    0, c);
    grid->addWidget(twinBox("CheckBoxHipparcosStarNames", "星の名称を表示"), 1, c);
    grid->addWidget(twinBox("CheckBoxShowAnyRadialVelocity", "視線速度が未知の星も表示"), 2, c);
    grid->addWidget(twinBox("CheckBoxShowAnyParallaxError", "誤差＞年周視差でも表示",
                            "年周視差の誤差が年周視差より大きくても表示します"),
                    3, c);
    grid->addWidget(twinBox("CheckBoxShowZeroParallax", "年周視差不明の星は無限遠",
                            "年周視差が分からない星は無限遠に配置します"),
                    4, c);
    grid->addWidget(flagBox("CheckBoxShowOpenCluster", "散開星団を表示 (DAML02)", e.show_open_cluster), 5, c);
    grid->addWidget(
        flagBox("CheckBoxOpenClusterAsPoint", "散開星団位置に点もプロット", e.draw_open_cluster_as_point), 6,
        c);
    grid->addWidget(flagBox("CheckBoxOpenClusterName", "散開星団の名称を表示", e.show_open_cluster_name), 7,
                    c);
    grid->addWidget(flagBox("CheckBoxShowGalaxies", "銀河を表示 (EDD, LVG)", e.show_galaxies), 8, c);
    grid->addWidget(flagBox("CheckBoxGalaxySurface", "銀河を球表示", e.galaxies.draw_galaxy_surface), 9, c);
    grid->addWidget(flagBox("CheckBoxOurGalaxy", "天の川銀河を円盤表示", e.draw_our_galaxy), 10, c);
    grid->addWidget(flagBox("CheckBoxShowGalaxyNames", "銀河の名称を表示", e.show_galaxy_names), 11, c);
    // Row 13 lies below the last widgets and absorbs spare height, so the boxes stay packed at the
    // top.
    grid->setRowStretch(13, 1);
    grid->setColumnStretch(3, 1);
}

// Reads the field's leading number, takes its magnitude and caps it at 1e38 so the float target
// stays finite; an infinity from "1e400" becomes 1e38. The unit index picks the conversion: "-12"
// with parsecs passes 12 with false, and with light years 12 with true.
void THippToolForm::applyGridField(QLineEdit* field, QComboBox* unit, float& target) {
    const double v = std::min(std::fabs(fieldrules::leadingNumber(field->text().toStdString())), 1e38);
    target = scalebar::scaleLengthFromField(v, unit->currentIndex() == 1);
}

// Copies the engine's display state into the page's controls; for the two grid lengths the order
// of the steps matters, as noted below.
void THippToolForm::loadDisplayPage() {
    HippUI& e = engine_;
    // A snapshot of the engine flags, paired with the object names used by buildDisplayPage's
    // flagBox calls.
    const struct {
        const char* name;
        uint8_t value;
    } boxes[] = {
        {"CheckBoxShowGrid", e.draw_grid},
        {"CheckBoxGridStarLine", e.draw_grid_star_line},
        {"CheckBoxGridStarOnly", e.show_grid_star_only},
        {"CheckBoxGalaxyAxis", e.draw_galaxy_axis},
        {"CheckBoxSuperGalacticAxis", e.show_super_galactic_axis},
        {"CheckBoxHipparcosStars", e.show_hipparcos_stars},
        {"CheckBoxShowOpenCluster", e.show_open_cluster},
        {"CheckBoxOpenClusterAsPoint", e.draw_open_cluster_as_point},
        {"CheckBoxOpenClusterName", e.show_open_cluster_name},
        {"CheckBoxShowGalaxies", e.show_galaxies},
        {"CheckBoxGalaxySurface", e.galaxies.draw_galaxy_surface},
        {"CheckBoxOurGalaxy", e.draw_our_galaxy},
        {"CheckBoxShowGalaxyNames", e.show_galaxy_names},
    };
    for (const auto& b : boxes)
        control<QCheckBox>(b.name)->setChecked(b.value);
    // Twin boxes take their action's check mark.
    for (auto [box, actionName] :
         {std::pair{"CheckBoxShowScale", "HipparcosScaleShow"},
          std::pair{"CheckBoxHipparcosStarNames", "HipparcosStarNameVisible"},
          std::pair{"CheckBoxShowAnyRadialVelocity", "HipparcosShowAnyRadialVelocity"},
          std::pair{"CheckBoxShowAnyParallaxError", "HipparcosShowAnyParallaxError"},
          std::pair{"CheckBoxShowZeroParallax", "HipparcosShowZeroParallax"}}) {
        // The host action is looked up by object name among the host widget's children; when no
        // child has that name, the box keeps its current state.
        auto* a = host_.hostWidget()->findChild<QAction*>(QString::fromLatin1(actionName));
        if (a) control<QCheckBox>(box)->setChecked(a->isChecked());
    }
    // Grid lengths are shown in parsecs.
    control<QComboBox>("ComboBoxShowGridUnit")->setCurrentIndex(0);
    control<QComboBox>("ComboBoxGridStarLineMaxUnit")->setCurrentIndex(0);
    // The units were reset first because setText fires textChanged, whose handler applyGridField
    // reads the text in the list's current unit. setCurrentIndex emits no activated signal, so the
    // reset itself stores nothing. The value therefore goes back into grid_step as the field shows
    // it.
    control<QLineEdit>("EditShowGridWidth")
        ->setText(QString::fromStdString(formatPicture(e.grid_step, "##0.###")));
    control<QLineEdit>("EditGridStarLineMax")
        ->setText(QString::fromStdString(formatPicture(e.grid_star_height, "##0.###")));
    control<QLineEdit>("EditShowGridNumber")->setText(QString::number(e.grid_number));
    showLineDistanceUnit(e.line_distance_unit);
}
