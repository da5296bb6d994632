// The star window with the main window: mirrored toggles, commands and keys that reach the
// window, the window commands, the per-frame refresh and reloading after a settings file.
#include "StarWindowFixture.h"

#include "FlightTexts.h"
#include "IniFile.h"

#include <QTabBar>
#include <QTabWidget>

// Each pair is driven from both sides for two rounds, so every switch is seen going on and off
// from the menu and from the box. The engine flag must follow each time.
TEST_F(StarWindowTest, TwinBoxesAndMenuActionsStayInStep) {
    action("HipparcosMapMode")->trigger(); // the scale bar is a map-mode command
    const struct {
        const char* box;
        const char* action;
        // The flag is read through a lambda at check time, so each check sees the value left by
        // the latest trigger or click.
        std::function<uint8_t()> flag;
    } twins[] = {
        {"CheckBoxShowScale", "HipparcosScaleShow", [this] { return form->scaleVisible; }},
        {"CheckBoxHipparcosStarNames", "HipparcosStarNameVisible", [this] { return e().draw_star_names; }},
        {"CheckBoxShowAnyRadialVelocity", "HipparcosShowAnyRadialVelocity",
         [this] { return e().HipparcosShowAnyRadialVelocity; }},
        {"CheckBoxShowAnyParallaxError", "HipparcosShowAnyParallaxError",
         [this] { return e().HipparcosShowAnyParallaxError; }},
        {"CheckBoxShowZeroParallax", "HipparcosShowZeroParallax",
         [this] { return e().HipparcosShowZeroParallax; }},
        // Boxes bound to their action.
        {"CheckBoxConsteLineShow", "HipparcosConsteVisible", [this] { return e().consteVisible; }},
        {"CheckBoxConsteNameShow", "HipparcosConsteNameVisible", [this] { return e().consteNameVisible; }},
        {"CheckBoxSyncEpochConste", "HipparcosSyncEpochConste", [this] { return e().syncEpochConste; }},
    };
    for (const auto& t : twins) {
        auto* box = find<QCheckBox>(t.box);
        QAction* a = action(t.action);
        // A disabled QAction ignores trigger(), so without this check the loop would report
        // mismatches that only mean the command was unavailable.
        ASSERT_TRUE(a->isEnabled()) << t.action;
        EXPECT_EQ(box->isChecked(), a->isChecked()) << t.box << " at start";
        for (int round = 0; round < 2; ++round) {
            a->trigger(); // menu or key
            EXPECT_EQ(box->isChecked(), a->isChecked()) << t.action << " from the menu";
            EXPECT_EQ(bool(t.flag()), a->isChecked()) << t.action;
            box->click(); // the box
            EXPECT_EQ(a->isChecked(), box->isChecked()) << t.box << " clicked";
            EXPECT_EQ(bool(t.flag()), box->isChecked()) << t.box;
        }
    }
}

// Each list choice must land in its engine or form field and check the matching menu command.
TEST_F(StarWindowTest, ModeListsAndCommandsFollowEachOther) {
    // Lists run the commands ...
    choose("ComboBoxMagnitudeMode", 1);
    EXPECT_EQ(e().magnitude, 1);
    EXPECT_TRUE(action("HipparcosMagAbsolute")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("CheckBoxShowAnyParallaxError")->isChecked())
        << "absolute magnitudes hide stars whose parallax error exceeds their parallax";
    choose("ComboBoxPointingMode", 1);
    EXPECT_EQ(form->clickMode, 1);
    choose("ComboBoxConsteLinerDistance", 2);
    EXPECT_EQ(e().line_distance_unit, 2);
    choose("ComboBoxProjectionMode", 1);
    EXPECT_EQ(e().projection, 1);

    // ... and the commands show their mode in the lists.
    action("HipparcosMagVisual")->trigger();
    EXPECT_EQ(find<QComboBox>("ComboBoxMagnitudeMode")->currentText(), "見かけの等級");
    EXPECT_TRUE(find<QCheckBox>("CheckBoxShowAnyParallaxError")->isChecked());
    action("HipparcosLineMode")->trigger();
    EXPECT_EQ(find<QComboBox>("ComboBoxPointingMode")->currentIndex(), 2);
    action("HipparcosLineDistanceNone")->trigger();
    EXPECT_EQ(find<QComboBox>("ComboBoxConsteLinerDistance")->currentIndex(), 0);
    // The key 'm' brings the projection list back to index 0 after the list had set projection 1.
    form->characterTyped('m');
    EXPECT_EQ(find<QComboBox>("ComboBoxProjectionMode")->currentIndex(), 0);
}

TEST_F(StarWindowTest, KeysReachTheWindowsControls) {
    // 'X' picks the Sun, and the HIP list then shows its name.
    form->characterTyped('X');
    EXPECT_EQ(e().picked.index, e().sunIndex);
    EXPECT_EQ(find<QComboBox>("ComboBoxHIP")->currentText(), "太陽");

    // From the starting state, these keys leave the boxes as the table lists; 'g' turns galaxies
    // and their names on together.
    for (char key : {'G', 'H', 'V', 'g', 'o'})
        form->characterTyped(QChar(key));
    const struct {
        const char* box;
        bool checked;
    } boxes[] = {
        {"CheckBoxShowGrid", true},        {"CheckBoxGridStarLine", true},
        {"CheckBoxHipparcosStars", false}, {"CheckBoxColorEmphasis", true},
        {"CheckBoxShowGalaxies", true},    {"CheckBoxShowGalaxyNames", true},
        {"CheckBoxShowOpenCluster", true}, {"CheckBoxOpenClusterName", true},
    };
    for (const auto& b : boxes)
        EXPECT_EQ(find<QCheckBox>(b.box)->isChecked(), b.checked) << b.box;
    EXPECT_EQ(e().draw_grid_star_line, 1);
    EXPECT_EQ(e().show_hipparcos_stars, 0);
    form->characterTyped('g'); // (on, on) → (on, off) with our galaxy
    EXPECT_TRUE(find<QCheckBox>("CheckBoxOurGalaxy")->isChecked());
    EXPECT_FALSE(find<QCheckBox>("CheckBoxShowGalaxyNames")->isChecked());

    // Each 'd' raises the automatic RA slider by one step, and 's' stops it, returning both the
    // slider and the engine value to 0.
    form->characterTyped('d');
    form->characterTyped('d');
    EXPECT_EQ(find<QSlider>("TrackBarAutoRA")->value(), 2);
    form->characterTyped('s');
    EXPECT_EQ(find<QSlider>("TrackBarAutoRA")->value(), 0);
    EXPECT_EQ(e().autoRA, 0);

    // Keys typed on the page tabs work as on the star map.
    auto* tabs = find<QTabWidget>("PageControl");
    QTest::keyClick(tabs->tabBar(), '9');
    EXPECT_FLOAT_EQ(e().max_mag, 20);
}

TEST_F(StarWindowTest, WindowCommandsShowHideAndKeepItOnTop) {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    EXPECT_TRUE(window->isVisible()) << "the window appears with the main window";
    EXPECT_EQ(window->windowTitle(), "星情報");
    EXPECT_EQ(window->height(), 220);
    auto* tabs = find<QTabWidget>("PageControl");
    // The window height follows the page shown, taken from the table of page heights; it starts at
    // 220.
    for (int page = 0; page < 6; ++page) {
        tabs->setCurrentIndex(page);
        EXPECT_EQ(window->height(), THippToolForm::kPageHeights[page]) << "page " << page;
    }
    EXPECT_EQ(tabs->tabText(5), "書き出し");

    QAction* toggle = action("WindowHippTool");
    // 'I' hides the window and unchecks the toggle command.
    form->characterTyped('I');
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(toggle->isChecked());
    toggle->trigger();
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(toggle->isChecked());
    // Closing takes the same path: the toggle unchecks and the stored setting becomes invisible.
    window->close();
    EXPECT_FALSE(window->isVisible()) << "closing only hides the window";
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_FALSE(form->toolSettings.starWindow.visible);
    // The window is shown again so the always-on-top switch is tested on a visible window.
    toggle->trigger();

    QAction* onTop = action("HipparcosHippToolAlwaysTop");
    // The window starts on top. Turning that off must clear the hint, store the setting and leave
    // the window visible.
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    onTop->trigger();
    EXPECT_FALSE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(form->toolSettings.starWindow.onTop);
    EXPECT_TRUE(window->isVisible()) << "a new window style keeps the window shown";

    // Moving the window updates the stored left edge at once, with no save step.
    window->move(700, 40);
    EXPECT_EQ(form->toolSettings.starWindow.left, window->x());
}

// A refresh shows engine values in the fields, and the next refresh applies the field text back,
// so the engine ends up holding what the field shows. Here -0.03 is shown first, then applied and
// wrapped to -0.03 + 360 = 359.97.
TEST_F(StarWindowTest, RefreshWritesValuesBackAsShown) {
    e().rotRA = -0.03f; // an automatic rotation's step below 0
    e().rotDEC = 12.34567f;
    e().max_mag = 6.04f;
    e().rel_time_shortening = 190.234L;
    window->refreshLive();
    EXPECT_EQ(text("EditRotRA"), "-0.03");
    window->refreshLive();
    EXPECT_EQ(text("EditRotRA"), "359.97") << "the shown angle is applied, wrapped";
    EXPECT_FLOAT_EQ(e().rotRA, 359.97f);
    // Each field rounds to its own decimals, and the rounded value is stored back: three for
    // declination (12.34567 becomes 12.346), two for max_mag, and one for time compression
    // (190.234 becomes 190.2).
    EXPECT_EQ(text("EditRotDEC"), "12.346");
    EXPECT_FLOAT_EQ(e().rotDEC, 12.346f) << "with the decimals the field shows";
    EXPECT_EQ(text("EditMaxMag"), "6.04");
    EXPECT_EQ(text("EditTimeCompression"), "190.2");
    EXPECT_EQ(find<QComboBox>("ComboBoxEpoch")->currentText(), "1991.25");

    // A relativistic flight under way shows its speed and the traveller's time.
    EXPECT_EQ(find<QLabel>("LabelRelCurrentSpeed")->text(), "--");
    // The speed label needs both frames left and a relativistic flight under way. Beta 0.99995 is
    // held as a long double and shown as a percentage with three decimals.
    e().framesLeft = 5;
    e().relativisticFlight = true;
    e().beta = 0.99995L;
    e().properTime = 100;
    window->refreshLive();
    EXPECT_EQ(find<QLabel>("LabelRelCurrentSpeed")->text(), "99.995%");
    EXPECT_EQ(find<QLabel>("LabelRelProperTime")->text(), "100.0秒");
}

TEST_F(StarWindowTest, ReloadShowsSettingsReadFromAFile) {
    // Engine values and tool settings are set directly, as a settings file would set them;
    // reloadToolWindows must then bring each control in line.
    e().draw_grid = 1;
    e().max_mag = 6;
    e().relativisticMode = 1;
    e().FixVpDistanceZero = 0;
    e().autoPm = 4;
    form->toolSettings.AutoConsteFile = "/data/orion.avl";
    form->toolSettings.ComboBoxAutoVpDisM = "5";
    form->toolSettings.scaleunit = 0;
    form->toolSettings.scale = "25";
    // The first two fields give the window position 120, 80, and the last field, false, must leave
    // the always-on-top command unchecked.
    form->toolSettings.starWindow = {120, 80, 432, 220, true, false};
    form->reloadToolWindows();
    EXPECT_TRUE(find<QCheckBox>("CheckBoxShowGrid")->isChecked());
    EXPECT_EQ(text("EditMaxMag"), "6");
    EXPECT_EQ(find<QComboBox>("ComboBoxMotionMode")->currentIndex(), 1);
    // Relativistic mode 1 selects motion mode 1 and enables the relativistic no-landing box.
    EXPECT_TRUE(enabled("CheckBoxNoLandingRel"));
    EXPECT_EQ(find<QSlider>("TrackBarAutoPm")->value(), 4);
    EXPECT_EQ(text("EditAutoConsteFile"), "/data/orion.avl");
    // The distance unit text "5" becomes the engine's unit, and the scale text "25" becomes the
    // form's scale length.
    EXPECT_FLOAT_EQ(e().autoVpDisUnit, 5) << "the unit shown is the unit in force";
    EXPECT_FLOAT_EQ(form->scaleLength, 25);
    EXPECT_EQ(window->pos(), QPoint(120, 80));
    EXPECT_FALSE(action("HipparcosHippToolAlwaysTop")->isChecked());

    // What the window changes reaches the settings file.
    find<QCheckBox>("CheckBoxFullWindow")->click();
    enter("EditExecFilePathHIP", "/usr/bin/true");
    // Settings are written to a fresh file and read back from section MainForm, so the check
    // covers the whole path from control to file.
    form->writeAllSettings(dir / "written.INI");
    IniFile written(dir / "written.INI");
    EXPECT_TRUE(written.readBool("MainForm", "FullWindow", false));
    EXPECT_EQ(written.readString("MainForm", "ExecFilePathHIP", ""), "/usr/bin/true");
}
