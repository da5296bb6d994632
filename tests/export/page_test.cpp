// The export page's rules: what is enabled when, the record button's captions, the
// drawing-area size, and reloading from the settings.
#include "RecorderFixture.h"

#include <QComboBox>
#include <QGroupBox>

// Until the recorder is switched on, its start button and file-type choice are locked.
TEST_F(RecorderTest, ControlsFollowTheRecorderAndFlightOnlySwitches) {
    auto enabled = [&](const char* name) { return control<QWidget>(name)->isEnabled(); };
    EXPECT_FALSE(enabled("ButtonRecStop"));
    EXPECT_FALSE(enabled("RadioGroupFileType"));
    click("CheckBoxSaveAnimation");
    for (const char* name : {"ButtonRecStop", "LabelRecStopStatus", "LabelCurrentFT", "LabelCurrentFrame",
                             "CheckBoxRecFlightOnly", "LabelFrameRate", "EditFrameRate", "Label_fps",
                             "RadioGroupFileType", "RadioGroupKeyboardShortcut", "CheckBoxIsDomeCubic"})
        EXPECT_TRUE(enabled(name)) << name;
    // The frame-range edits wait for flight-only mode, and the 3D option waits for dome cubic
    // export.
    EXPECT_FALSE(enabled("EditSaveAnimationStartFrame"));
    EXPECT_FALSE(enabled("CheckBoxDomeCubic3D"));

    // Flight-only mode turns the button into a start-the-flight button. The shortcut choice is
    // disabled and the start and end frame edits are enabled.
    click("CheckBoxRecFlightOnly");
    EXPECT_EQ(control<QAbstractButton>("ButtonRecStop")->text(), "●移動");
    EXPECT_FALSE(enabled("RadioGroupKeyboardShortcut"));
    EXPECT_TRUE(enabled("EditSaveAnimationStartFrame"));
    EXPECT_TRUE(enabled("EditSaveAnimationEndFrame"));
    click("CheckBoxRecFlightOnly");
    EXPECT_EQ(control<QAbstractButton>("ButtonRecStop")->text(), "●録画");

    // While recording, every control that would change the recording's format or size is locked;
    // only the stop button stays usable.
    click("ButtonRecStop");
    ASSERT_TRUE(recording());
    for (const char* name : {"CheckBoxSaveAnimation", "CheckBoxRecFlightOnly", "RadioGroupFileType",
                             "EditFrameRate", "GroupBoxWndowSize"})
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_TRUE(enabled("ButtonRecStop"));
    // Switching flight-only off ends nothing here; switching the recorder off would, but its
    // box is locked while recording. Stopping gives everything back.
    click("ButtonRecStop");
    EXPECT_TRUE(enabled("CheckBoxSaveAnimation"));
    EXPECT_TRUE(enabled("GroupBoxWndowSize"));

    // Dome cubic export enables the 3D option and the file name. The separation edit stays
    // disabled while 3D is off.
    click("CheckBoxIsDomeCubic");
    EXPECT_TRUE(enabled("CheckBoxDomeCubic3D"));
    EXPECT_TRUE(enabled("EditDomeCubicFileName"));
    EXPECT_FALSE(enabled("EditCubic3Dseparation"));
    // The text is set on a disabled edit, and a separation of 0 is stored as 0.0001.
    control<QLineEdit>("EditCubic3Dseparation")->setText("0");
    EXPECT_FLOAT_EQ(form->cubic3DSeparation, 0.0001f);
    // Switching dome cubic export off puts domeFace back to 0.
    click("CheckBoxIsDomeCubic");
    EXPECT_EQ(form->domeFace, 0);
}

// An odd width is rounded down to even (301 becomes 300), while the height is kept odd; qWait lets
// the resize reach the view.
TEST_F(RecorderTest, DrawingAreaSizeKeepsAnEvenWidth) {
    control<QLineEdit>("EditWndowWidth")->setText("301");
    control<QLineEdit>("EditWndowHeight")->setText("201");
    click("ButtonSetWndowSize");
    QTest::qWait(100);
    EXPECT_EQ(control<QLineEdit>("EditWndowWidth")->text(), "300");
    EXPECT_EQ(form->view()->width(), 300);
    EXPECT_EQ(form->view()->height(), 201);

    // A width of 0 is rejected and the view keeps its last size.
    control<QLineEdit>("EditWndowWidth")->setText("0"); // nothing happens
    click("ButtonSetWndowSize");
    QTest::qWait(50);
    EXPECT_EQ(form->view()->width(), 300);
}

// The settings are changed directly, then reloadToolWindows copies them into the controls.
// recordingEnabled appears as CheckBoxSaveAnimation, and index N selects the button named with the
// suffix _N.
TEST_F(RecorderTest, PageReloadsFromTheSettings) {
    StarWindowSettings& s = form->toolSettings;
    s.EditFrameRate = "24";
    s.RadioGroupFileType = 1;
    s.RadioGroupKeyboardShortcut = 2;
    s.recordingEnabled = true;
    s.domeCubic = true;
    s.ComboBoxDomeCubicName = 1;
    form->reloadToolWindows();
    EXPECT_EQ(control<QLineEdit>("EditFrameRate")->text(), "24");
    EXPECT_TRUE(control<QAbstractButton>("RadioGroupFileType_1")->isChecked());
    EXPECT_TRUE(control<QAbstractButton>("RadioGroupKeyboardShortcut_2")->isChecked());
    EXPECT_TRUE(control<QAbstractButton>("CheckBoxSaveAnimation")->isChecked());
    EXPECT_TRUE(control<QWidget>("ButtonRecStop")->isEnabled());
    EXPECT_EQ(control<QComboBox>("ComboBoxDomeCubicName")->currentIndex(), 1);
    EXPECT_EQ(form->domeFace, 1) << "dome export follows the settings";
    // Shortcut choice 2 is Ctrl+R, and it works right after the reload.
    form->keyReleased(vk::R, true);
    EXPECT_TRUE(recording());
}
