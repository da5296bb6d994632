// The settings pages: every field's check rule, the lists and track bars, and the rules that
// enable and disable controls.
#include "StarWindowFixture.h"

#include "ColourPanel.h"
#include "UpDownButtons.h"

#include <functional>

namespace {

// An engine value as a double, read and written.
struct Value {
    // Reads the engine member as a double, so one case table can hold members of different types.
    std::function<double()> get;
    // Writes a double back, converted to the member's own type.
    std::function<void(double)> set;
};

} // namespace

// Builds a Value bound to e().member; the setter casts to the member's declared type with the
// reference stripped, so float, integer and byte members can all be set from the table's doubles.
#define ENGINE(member)                                                                                       \
    Value {                                                                                                  \
        [this] { return double(e().member); },                                                               \
            [this](double v) { e().member = static_cast<std::remove_reference_t<decltype(e().member)>>(v); } \
    }

// Each case sets the engine value, types text into the field and checks the value the field's
// change handling stored: angles wrap into their range (RA "370" gives 10, DEC "190" gives -170),
// other values clamp, and "only if" fields keep the old value when the text breaks their rule.
TEST_F(StarWindowTest, EachFieldChecksItsValue) {
    const struct {
        const char* field;
        // before is set ahead of typing; after is the value expected once the text is in.
        Value value;
        double before;
        const char* typed;
        double after;
    } cases[] = {
        // wrap
        {"EditRotRA", ENGINE(rotRA), 0, "370", 10},
        {"EditRotRA", ENGINE(rotRA), 0, "-30", 330},
        {"EditRotRA", ENGINE(rotRA), 0, "360", 360},
        {"EditRotDEC", ENGINE(rotDEC), 0, "190", -170},
        {"EditVpAngle", ENGINE(angle), 45, "400", 40},
        {"EditRotTwist", ENGINE(twist), 0, "-370", -10},
        {"EditRotRA", ENGINE(rotRA), 20, "1e999", 20}, // no angle: ignored
        // clamp
        {"EditMaxMag", ENGINE(max_mag), 7.5, "150", 100},
        {"EditMinMag", ENGINE(min_mag), -100, "-250", -100},
        {"EditZeroSize", ENGINE(star_size), 8, "-3", 0},
        {"EditZeroSize", ENGINE(star_size), 8, "12.5", 12.5},
        {"EditConsteOffset", ENGINE(consteOffset), 0.25, "12", 10},
        {"EditVpDistance", ENGINE(vp_distance), 0, "1e40", 1e38},
        {"EditVpDistance", ENGINE(vp_distance), 0, "-20", -20},
        {"EditMapWidth", ENGINE(width_ortho), 100, "abc", 0}, // non-numeric text reads as 0
        {"EditMapDepth", ENGINE(near_ortho), 50, "30", 15},   // half of it in front, half behind
        {"EditMapDepth", ENGINE(far_ortho), 50, "30", 15},
        {"EditMotionSpeed", ENGINE(flightSpeed), 3.07, "0", 0.0001},
        {"EditPolygonPixel", ENGINE(min_polygon_size), 4.5, "-2", 0},
        {"EditShowGridNumber", ENGINE(grid_number), 10, "-20", 20},
        {"EditShowGridNumber", ENGINE(grid_number), 10, "1e9", 16777215},
        {"EditShowGridWidth", ENGINE(grid_step), 1, "-5", 5},
        // only if
        {"EditMinGrayStar", ENGINE(min_bwmag), 4.5, "30", 4.5},
        {"EditMinGrayStar", ENGINE(min_bwmag), 4.5, "-3", -3},
        {"EditMaxStarSize", ENGINE(pointsize_max), 45, "0.5", 45},
        {"EditMaxStarSize", ENGINE(pointsize_max), 45, "150", 150},
        {"EditGammaBB", ENGINE(display_gamma), 1, "0", 1},
        {"EditGammaBB", ENGINE(display_gamma), 1, "1.5", 1.5},
        {"EditRefSizeGamma", ENGINE(display_refsize), 7, "-1", 7},
        {"EditAberrationVelocity", ENGINE(beta), 0, "1", 0},
        {"EditAberrationVelocity", ENGINE(beta), 0, "0.5", 0.5},
        {"EditAcceleration", ENGINE(rel_acceleration), 3, "-1", 3},
        {"EditFlightTime", ENGINE(rel_flight_time), 20, "40", 40},
        {"EditMaxSpeed", ENGINE(rel_speed_max), 0.9, "1", 0.9},
        {"EditMaxSpeed", ENGINE(rel_speed_max), 0.9, "0.99", 0.99},
        {"EditTimeCompression", ENGINE(rel_time_shortening), 1, "0", 1},
        {"EditMotionMin", ENGINE(EditMotionMin), 0.5, "0", 0.5},
        {"EditMotionMax", ENGINE(EditMotionMax), 1000, "0.2", 1000}, // not above the minimum
        {"EditMotionFlame", ENGINE(linearFrames), 10, "0", 10},
        {"EditMotionFlame", ENGINE(linearFrames), 10, "25", 25},
    };
    for (const auto& c : cases) {
        // Typing "" first makes the typed text a change from an empty field; setting before again
        // undoes whatever the empty text stored, so every case starts from its own before value.
        c.value.set(c.before);
        enter(c.field, "");
        c.value.set(c.before);
        enter(c.field, c.typed);
        // The tolerance grows with the expected size, never below 1e-6, so values such as 1e38 and
        // 16777215 compare within the rounding of float members.
        EXPECT_NEAR(c.value.get(), c.after, 1e-6 * std::max(1.0, std::fabs(c.after)))
            << c.field << " \"" << c.typed << '"';
    }

    // The division count: below 1 gives 10, and it is the slider's maximum.
    enter("EditAutoAberrationVelocity", "0");
    EXPECT_EQ(e().divisionCount, 10);
    // The slider's maximum follows the division count.
    EXPECT_EQ(find<QSlider>("TrackBarAberrationVelocity")->maximum(), 10);
}

TEST_F(StarWindowTest, ListsTrackBarsAndUnitsSetTheirValues) {
    auto* aberration = find<QSlider>("TrackBarAberrationVelocity");
    // At the slider's maximum beta becomes 0.99999 and the field shows that text.
    aberration->setValue(aberration->maximum());
    EXPECT_NEAR(double(e().beta), 0.99999, 1e-12);
    EXPECT_EQ(text("EditAberrationVelocity"), "0.99999");
    aberration->setValue(0);
    EXPECT_EQ(double(e().beta), 0);

    // Resolution 3 also sets the open clusters' sphere resolution, to 2.
    find<QSlider>("TrackBarPolygonResolution")->setValue(3);
    EXPECT_EQ(e().PolygonResolution, 3);
    EXPECT_EQ(e().openClusters.sphereResolution, 2);
    find<QSlider>("TrackBarPolygonSize")->setValue(-4);
    EXPECT_EQ(e().PolygonSize, -4);

    // A negative separation marks swapped eyes: slider 20 gives a setting of 0.0002, which the
    // engine takes with the old sign.
    e().stereoSeparation = -0.0001;
    find<QSlider>("TrackBarSeparation")->setValue(20);
    EXPECT_FLOAT_EQ(form->stereoSeparationSetting, 0.0002f);
    EXPECT_DOUBLE_EQ(e().stereoSeparation, -double(0.0002f)) << "the eyes stay swapped";

    // Items map to models in reverse: item 0 is model 2, item 2 is model 0.
    const struct {
        int item;
        uint8_t model;
    } models[] = {{0, 2}, {1, 1}, {2, 0}};
    for (const auto& m : models) {
        choose("ComboBoxColorSizeSetting", m.item);
        EXPECT_EQ(e().ColorSizeSetting, m.model);
    }

    // Automatic motions: rates from the track bars, units from the lists' text.
    find<QSlider>("TrackBarAutoRA")->setValue(-3);
    EXPECT_EQ(e().autoRA, -3);
    auto* raUnit = find<QComboBox>("ComboBoxAutoRAM");
    // keyClicks types one character at a time; the unit is read from the whole text " 0.2deg", and
    // the raw text, leading space included, is kept in toolSettings.
    raUnit->lineEdit()->clear();
    QTest::keyClicks(raUnit->lineEdit(), " 0.2deg");
    EXPECT_FLOAT_EQ(e().autoRAUnit, 0.2f);
    EXPECT_EQ(form->toolSettings.ComboBoxAutoRAM, " 0.2deg");
    choose("ComboBoxPmM", 5);
    EXPECT_FLOAT_EQ(e().autoPmUnit, 100000);

    // Light-year inputs become parsecs.
    choose("ComboBoxUnit", 1);
    enter("EditScale", "32.6");
    EXPECT_NEAR(form->scaleLength, 10, 1e-5);
    EXPECT_FALSE(form->scaleUnitAutomatic);
    choose("ComboBoxShowGridUnit", 1);
    enter("EditShowGridWidth", "3.26");
    EXPECT_NEAR(e().grid_step, 1, 1e-6);

    // Magnitude presets: the list chooses the pair the two fields edit.
    choose("ComboBoxMagDefault", 1);
    EXPECT_EQ(text("EditMagDefaultMag"), "-2");
    enter("EditMagDefaultMag", "-3.5");
    EXPECT_FLOAT_EQ(form->magnitudePresets[2], -3.5f);
    // With list text that names no preset, typing into the pixel field leaves magnitudePresets[3]
    // at 1.
    find<QComboBox>("ComboBoxMagDefault")->setEditText("nothing");
    enter("EditMagDefaultPx", "99");
    EXPECT_FLOAT_EQ(form->magnitudePresets[3], 1.0f) << "a preset name that matches none changes nothing";

    // Colours: the chosen colour's bytes.
    find<ColourPanel>("PanelPenColor")->choose(QColor(10, 20, 30));
    EXPECT_EQ(e().penColor, (HippConste::Color4ub{10, 20, 30, 255}));
    find<ColourPanel>("PanelSelectStarColor")->choose(QColor(255, 0, 51));
    EXPECT_FLOAT_EQ(e().selectionColour[0], 1.0f);
    EXPECT_FLOAT_EQ(e().selectionColour[2], 0.2f);

    // Gamma steps of 0.01, never below 0.01.
    e().display_gamma = 0.015f;
    auto* gamma = find<UpDownButtons>("UpDownGammaBB");
    gamma->stepDown();
    gamma->stepDown();
    EXPECT_FLOAT_EQ(e().display_gamma, 0.01f);
    EXPECT_EQ(text("EditGammaBB"), "0.01");
}

// Walks through motion mode, relativity settings, map mode, smart speeding, polygon stars and
// scale unit, checking after each change which controls follow it. Every step starts from the
// state the one before left, so the order of steps matters.
TEST_F(StarWindowTest, ControlsAreEnabledForTheModesInForce) {
    const char* const vpDistance[] = {"LabelVpDis", "EditVpDistance", "LabelPersec0"};
    auto allEnabled = [&](std::initializer_list<const char*> names, bool on) {
        for (const char* n : names)
            EXPECT_EQ(enabled(n), on) << n;
    };
    // Start: superluminal, perspective, smart speeding, polygon stars, automatic scale unit.
    for (const char* n : vpDistance)
        EXPECT_TRUE(enabled(n)) << n;
    allEnabled({"EditVpAngle", "GroupBoxSuperLuminal", "CheckBoxNoLanding", "EditMotionSpeed"}, true);
    allEnabled({"EditMapWidth", "EditMapDepth", "GroupBoxRelativity", "EditMotionFlame", "EditScale"}, false);
    allEnabled({"TrackBarPolygonSize", "EditPolygonPixel"}, true);

    // Relativistic mode with the eye held at the viewpoint disables the superluminal group and the
    // viewpoint distance controls.
    choose("ComboBoxMotionMode", 1); // relativistic, the eye held at the viewpoint, time factor computed
    EXPECT_EQ(e().relativisticMode, 1);
    allEnabled({"GroupBoxRelativity", "CheckBoxFixVpDistanceZero", "EditMaxSpeed"}, true);
    allEnabled({"GroupBoxSuperLuminal", "CheckBoxNoLanding", "CheckBoxNoLandingRel", "EditTimeCompression",
                "EditVpDistance", "TrackBarAutoVpDis"},
               false);
    // A computed maximum speed disables its field and enables the time compression field.
    choose("ComboBoxRelAutoCalc", 0); // the maximum speed is computed
    EXPECT_EQ(e().RelAutoCalc, 0);
    allEnabled({"EditMaxSpeed"}, false);
    allEnabled({"EditTimeCompression"}, true);

    // The click unchecks holding the eye, so the viewpoint distance controls come back.
    find<QCheckBox>("CheckBoxFixVpDistanceZero")->click();
    EXPECT_EQ(e().FixVpDistanceZero, 0);
    allEnabled({"CheckBoxNoLandingRel", "EditVpDistance", "TrackBarAutoVpDis"}, true);

    // Map mode moves the projection list to item 1: distance and angle turn off, map width and
    // depth on.
    action("HipparcosMapMode")->trigger();
    EXPECT_EQ(find<QComboBox>("ComboBoxProjectionMode")->currentIndex(), 1);
    allEnabled({"EditVpDistance", "EditVpAngle", "LabelDegree"}, false);
    allEnabled({"EditMapWidth", "EditMapDepth", "LabelPersec2"}, true);

    // Back in motion mode 0 the superluminal controls return while map mode stays.
    choose("ComboBoxMotionMode", 0);
    allEnabled({"GroupBoxSuperLuminal", "CheckBoxNoLanding"}, true);
    allEnabled({"GroupBoxRelativity"}, false);

    // Smart speeding off swaps the speed field for the frames field.
    find<QCheckBox>("CheckBoxSmartSpeeding")->click();
    allEnabled({"EditMotionFlame", "LabelMotionFlame"}, true);
    allEnabled({"EditMotionSpeed", "LabelPcs"}, false);

    // Turning polygon stars off disables every polygon control.
    find<QCheckBox>("CheckBoxStarPolygon")->click();
    EXPECT_EQ(e().StarPolygon, 0);
    allEnabled({"TrackBarPolygonSize", "EditPolygonPixel", "LabelPolygonSmall"}, false);

    // Item 0, a fixed unit, enables the scale field.
    choose("ComboBoxUnit", 0);
    allEnabled({"EditScale"}, true);
}

// A step up starts automatic stepping with step 1 and swaps the up-down buttons for the stop
// button. Each AppIdle call moves the slider by the step, so two calls take it from 0 to 2.
// Stopping sets the step to 0; later idle calls leave the slider alone and the up-down buttons
// return.
TEST_F(StarWindowTest, AberrationAutoStepMovesTheSliderUntilStopped) {
    find<UpDownButtons>("UpDownAutoAberrationVelocity")->stepUp();
    EXPECT_EQ(form->aberrationStep, 1);
    EXPECT_FALSE(find<QWidget>("ButtonAutoAberrationVelocity")->isHidden());
    EXPECT_TRUE(find<QWidget>("UpDownAutoAberrationVelocity")->isHidden());
    form->AppIdle();
    form->AppIdle();
    EXPECT_EQ(find<QSlider>("TrackBarAberrationVelocity")->value(), 2);
    // Slider 2 gives 1 − 0.1^0.2 ≈ 1 − 0.630957 = 0.369043.
    EXPECT_EQ(text("EditAberrationVelocity"), "0.369043") << "1 − 0.1^(5·2/50)";
    find<QPushButton>("ButtonAutoAberrationVelocity")->click();
    EXPECT_EQ(form->aberrationStep, 0);
    form->AppIdle();
    EXPECT_EQ(find<QSlider>("TrackBarAberrationVelocity")->value(), 2);
    EXPECT_FALSE(find<QWidget>("UpDownAutoAberrationVelocity")->isHidden());
}
