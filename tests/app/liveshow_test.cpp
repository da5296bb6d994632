// The live-show panel driven as a presenter drives it: the lists, bars and buttons, the
// canned commands and presets, the souvenir layout, and what the star window and the
// commands write back to it.
#include "LivePanelButton.h"
#include "LiveShowPanel.h"
#include "THippToolForm.h"
#include "TSDIAppForm.h"
#include "TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>

namespace {

// Fixture that builds a full main form over a two-star table and a settings file of its own, then
// keeps the live panel and the star window. gtest makes a new fixture object for each test, so
// every test starts from the same fresh start-up state.
struct LiveShowTest : ::testing::Test {
    std::unique_ptr<TSDIAppForm> form;
    LiveShowPanel* panel = nullptr;
    THippToolForm* window = nullptr;

    void SetUp() override {
        TSDIAppForm::Tables t;
        t.stars = testsupport::fixtureTable({
            {32349, 101.2875f, -16.7161f, 2.637f, -1.44f}, // Sirius
            {24436, 78.634f, -8.2016f, 264, 0.18f},        // Rigel
        });
        // Automatic files of the test's own: two star names and no constellations.
        const auto dir = testsupport::tempDir("liveshow");
        // The form is given this path when it is built, so the two automatic-file keys written
        // below are what it loads at start.
        const auto ini = dir / "AstervaneSDI.INI";
        // Two lines: a name with its HIP number, and a name with nothing after the colon. The live
        // star list later shows exactly these two items, and choosing the second one picks HIP 0.
        std::ofstream(dir / "names.avn") << "シリウス:32349\n太陽: \n";
        // An empty constellation file, so the engine starts with no constellations and the
        // completion command below leaves exactly one.
        std::ofstream(dir / "empty.avl") << "";
        // Both paths are written whole through string(), one key per line, so the reader gets
        // plain absolute paths.
        std::ofstream(ini) << "[HippToolForm]\nAutoConsteFile=" << (dir / "empty.avl").string()
                           << "\nAutoStarNameFile=" << (dir / "names.avn").string() << "\n";
        form = std::make_unique<TSDIAppForm>(std::move(t), ini);
        panel = form->liveShowPanel();
        window = form->hippTool();
        // ASSERT in SetUp ends the test before any body can use a missing panel or window.
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(window, nullptr);
    }

    HippUI& e() { return form->engine(); }
    // Looks a control up by object name among the panel's descendants. EXPECT is used rather than
    // ASSERT because gtest's ASSERT macros only compile in functions that return void. The name is
    // streamed so a failed lookup says which control it was.
    template <class T> T* find(const char* name) {
        T* c = panel->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // The same lookup in the star window, for the controls that the panel's commands write back
    // to.
    template <class T> T* inWindow(const char* name) {
        T* c = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString listText(const char* name) { return find<QComboBox>(name)->currentText(); }
    QString labelText(const char* name) { return find<QLabel>(name)->text(); }
    // Picks an item from a list's drop-down, as the presenter does.
    void choose(const char* list, const QString& item) {
        auto* l = find<QComboBox>(list);
        const int index = l->findText(item);
        // findText gives -1 when no item has that text. Asserting here stops the pick instead of
        // choosing index -1.
        ASSERT_GE(index, 0) << item.toStdString();
        l->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only for picks made by the user.
        // It is emitted by hand so the panel's handler runs as it would for a presenter's pick.
        emit l->activated(index);
    }
    // Types a whole text into a list's field.
    void type(const char* list, const QString& text) {
        QLineEdit* edit = find<QComboBox>(list)->lineEdit();
        edit->setText(text);
        // QLineEdit::setText does not emit textEdited, which Qt sends only for edits made by the
        // user. It is emitted by hand so the same handler runs as for typing.
        emit edit->textEdited(text);
    }
    void click(const char* button) { QTest::mouseClick(find<LivePanelButton>(button), Qt::LeftButton); }
    void selectStar(int hip) {
        // selectByHip changes only the engine. refreshStar then brings the star window up to date,
        // so it shows the same star before the next step acts on it.
        e().selectByHip(hip);
        window->refreshStar();
    }
};

} // namespace

TEST_F(LiveShowTest, StartsVisibleInTheNormalLayoutWithItsCaptions) {
    EXPECT_TRUE(form->action("WindowLiveShow")->isChecked());
    EXPECT_TRUE(form->liveShowPanelVisible());
    EXPECT_FALSE(form->liveShowSouvenirVisible());
    // The panel starts in its normal layout at the height kHeight, with the souvenir layout off.
    EXPECT_EQ(panel->height(), LiveShowPanel::kHeight);
    EXPECT_EQ(labelText("LabelLiveInfo"), "Astervane");
    EXPECT_EQ(listText("ComboBoxLiveCommand"), "コマンド");
    EXPECT_EQ(listText("ComboBoxLiveStar"), "恒星");
    EXPECT_EQ(find<QComboBox>("ComboBoxLiveStar")->count(), 2) << "the automatic star-name file's lines";
    EXPECT_EQ(find<QComboBox>("ComboBoxLiveCommand")->count(), 12);
    // The start-up commands have written their modes.
    EXPECT_EQ(listText("ComboBoxLiveMagnitudeMode"), "見かけの等級");
    EXPECT_EQ(listText("ComboBoxLiveProjectionMode"), "透視投映モード");
    EXPECT_EQ(listText("ComboBoxLivePointingMode"), "単純選択");
    EXPECT_EQ(labelText("LabelLiveProjectionMode"), "透視投映モード /");
    // The souvenir, logo and relativity panels and the souvenir's two edit fields all start
    // hidden.
    for (const char* hidden : {"PanelLiveShowSouvenir", "PanelShowLogo", "PanelRelativity",
                               "PanelRelativityMotion", "EditLiveShowTitle", "EditLiveShowSouvenir"})
        EXPECT_TRUE(find<QWidget>(hidden)->isHidden()) << hidden;
    // QFont::pixelSize returns -1 for a font set in points, so these checks also show that the
    // fonts of the epoch list (19) and the command list (9) are set in pixels.
    EXPECT_EQ(find<QComboBox>("ComboBoxLiveEpoch")->font().family(), "Noto Sans CJK JP");
    EXPECT_EQ(find<QComboBox>("ComboBoxLiveEpoch")->font().pixelSize(), 19);
    EXPECT_EQ(find<QComboBox>("ComboBoxLiveCommand")->font().pixelSize(), 9);
}

// The cases run in array order against one engine, so some of them build on earlier ones. The
// completion case finishes the line that the separator case just closed. The faster-than-light
// case follows the relativity case and switches it off. The commands of the list are reached only
// through its item texts.
TEST_F(LiveShowTest, EachLiveCommandHasItsEffectAndTheListShowsCommandAgain) {
    auto* lineBox = inWindow<QCheckBox>("CheckBoxHipparcosStars");
    // Each case has the item text of its command, a step that puts the engine where the command's
    // effect can be seen, and the checks that run after the pick.
    const struct Case {
        const char* command;
        std::function<void()> before;
        std::function<void()> check;
    } cases[] = {
        {"太陽系にもどる", [] {},
         [&] {
             EXPECT_EQ(e().picked.hip, 0);
             // A framesLeft of zero or more is what these tests read as a running flight. The
             // relativity test sets it to -1 to end one.
             EXPECT_GE(e().framesLeft, 0) << "a flight to the Sun";
         }},
        {"着陸/中心から見る", [&] { e().vp_distance = 120; }, [&] { EXPECT_EQ(e().vp_distance, 0); }},
        {"太陽系方向を向く",
         [&] {
             // A turnCounter of -1 marks that no turn is running, and a viewpoint off the origin
             // gives the command a direction to turn. A counter of zero or more afterwards means a
             // turn began.
             e().turnCounter = -1;
             e().viewpoint = Vector{1, 2, 3};
         },
         [&] { EXPECT_GE(e().turnCounter, 0); }},
        {"恒星表示用の設定", [] {},
         [&] {
             // lineBox is the star window's checkbox, so this shows that the command wrote to the
             // window as well as to the engine.
             EXPECT_TRUE(e().show_hipparcos_stars && lineBox->isChecked());
             EXPECT_FALSE(e().show_galaxies || e().draw_our_galaxy || e().draw_grid ||
                          e().draw_grid_star_line || e().show_grid_star_only || e().show_super_galactic_axis);
             // The star preset puts both the viewpoint distance and the orthographic width at 50.
             EXPECT_EQ(e().vp_distance, 50);
             EXPECT_EQ(e().width_ortho, 50);
         }},
        {"近傍表示用の設定", [] {},
         [&] {
             EXPECT_TRUE(e().show_hipparcos_stars && e().draw_grid && e().draw_grid_star_line &&
                         e().show_grid_star_only);
             EXPECT_TRUE(inWindow<QCheckBox>("CheckBoxGridStarLine")->isChecked());
             EXPECT_FALSE(e().show_galaxies || e().show_super_galactic_axis);
         }},
        // The lines stay off although their command would have turned them on.
        {"銀河表示用の設定", [&] { e().consteVisible = 0; },
         [&] {
             EXPECT_FALSE(e().show_hipparcos_stars || e().draw_grid || e().show_super_galactic_axis);
             EXPECT_TRUE(e().show_galaxies && e().galaxies.draw_galaxy_surface && e().draw_our_galaxy);
             EXPECT_EQ(e().consteVisible, 0);
             EXPECT_FALSE(form->action("HipparcosConsteVisible")->isChecked());
             EXPECT_EQ(e().vp_distance, 60000000);
             // Only the sum of the near and far orthographic values is pinned, not how it is split
             // between them.
             EXPECT_EQ(e().far_ortho + e().near_ortho, 60000000);
         }},
        {"銀河表示(座標付)", [] {},
         [&] {
             EXPECT_TRUE(e().show_galaxies && e().show_super_galactic_axis);
             EXPECT_TRUE(inWindow<QCheckBox>("CheckBoxSuperGalacticAxis")->isChecked());
         }},
        {"星座線区切入力",
         [&] {
             // Two stars are added to build a line in progress. The separator command must move it
             // into the constellation being entered, which leaves currentLine empty and exactly
             // one finished line.
             selectStar(32349);
             e().addSelectedStar();
             selectStar(24436);
             e().addSelectedStar();
         },
         [&] {
             EXPECT_TRUE(e().currentLine.empty());
             EXPECT_EQ(e().currentConste.lines.size(), 1u);
         }},
        {"星座入力完了", [] {}, [&] { EXPECT_EQ(e().constellations.size(), 1u); }},
        {"全星座表示非表示", [&] { e().consteVisible = 1; }, [&] { EXPECT_EQ(e().consteVisible, 0); }},
        {"相対論モード", [] {},
         [&] {
             // Relativity mode also selects index 1 in the star window's motion list, shows the
             // panel's relativity panel and enables the window's relativity group.
             EXPECT_EQ(e().relativisticMode, 1);
             EXPECT_EQ(inWindow<QComboBox>("ComboBoxMotionMode")->currentIndex(), 1);
             EXPECT_FALSE(find<QWidget>("PanelRelativity")->isHidden());
             EXPECT_TRUE(inWindow<QWidget>("GroupBoxRelativity")->isEnabled());
         }},
        {"超光速モード", [] {},
         [&] {
             EXPECT_EQ(e().relativisticMode, 0);
             EXPECT_TRUE(find<QWidget>("PanelRelativity")->isHidden());
             EXPECT_TRUE(inWindow<QWidget>("GroupBoxSuperLuminal")->isEnabled());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The setup step runs before the pick, so the check sees only what the command changed.
        c.before();
        choose("ComboBoxLiveCommand", QString::fromUtf8(c.command));
        c.check();
        // Whatever the command did, the list shows its placeholder again, ready for the next pick.
        EXPECT_EQ(listText("ComboBoxLiveCommand"), "コマンド");
    }
    // A typed text that names no command runs nothing and is put back too.
    type("ComboBoxLiveCommand", "銀河");
    EXPECT_EQ(listText("ComboBoxLiveCommand"), "コマンド");
}

TEST_F(LiveShowTest, ModeListsRunTheirCommandsAndReplaceOtherTexts) {
    choose("ComboBoxLiveProjectionMode", "地図モード");
    // Picking the map mode sets projection 1. The label gets the mode's name followed by " /".
    EXPECT_EQ(e().projection, 1);
    EXPECT_EQ(labelText("LabelLiveProjectionMode"), "地図モード /");
    choose("ComboBoxLiveMagnitudeMode", "絶対等級");
    EXPECT_EQ(e().magnitude, 1);
    EXPECT_EQ(labelText("LabelLiveMagnitudeMode"), "絶対等級");
    // The magnitude pick also selects the same index, 1, in the star window's magnitude list.
    EXPECT_EQ(inWindow<QComboBox>("ComboBoxMagnitudeMode")->currentIndex(), 1);
    choose("ComboBoxLivePointingMode", "星間飛行");
    // The pointing mode is kept on the form, not in the engine.
    EXPECT_EQ(form->clickMode, 1);

    // Each list paired with the placeholder it falls back to when its text matches no item.
    const struct {
        const char* list;
        const char* shown;
    } invalid[] = {
        {"ComboBoxLiveProjectionMode", "投映モード"},
        {"ComboBoxLiveMagnitudeMode", "等級表示"},
        {"ComboBoxLivePointingMode", "選択モード"},
    };
    for (const auto& c : invalid) {
        // The same typed text matches no item in any of the three lists.
        type(c.list, "何か");
        EXPECT_EQ(listText(c.list), QString::fromUtf8(c.shown)) << c.list;
    }
    EXPECT_EQ(e().projection, 1) << "an unknown text changes no mode";
    EXPECT_EQ(e().magnitude, 1);
    EXPECT_EQ(form->clickMode, 1);
    // The star window's list has no item for the placeholder, so nothing is selected there.
    EXPECT_EQ(inWindow<QComboBox>("ComboBoxMagnitudeMode")->currentIndex(), -1) << "its placeholder 等級表示";

    // Commands from keys and menus show their mode in the lists.
    form->characterTyped('m');
    EXPECT_EQ(listText("ComboBoxLiveProjectionMode"), "透視投映モード");
    // 'Q' and 'p' likewise write the names of their modes into the magnitude and pointing lists.
    form->characterTyped('Q');
    EXPECT_EQ(listText("ComboBoxLiveMagnitudeMode"), "太陽からの等級");
    form->characterTyped('p');
    EXPECT_EQ(listText("ComboBoxLivePointingMode"), "単純選択");
}

TEST_F(LiveShowTest, SpeedListAndBarConvertLightYearsToTheStarWindowsParsecs) {
    auto* speedField = inWindow<QLineEdit>("EditMotionSpeed");
    choose("ComboBoxLiveSpeed", "100");
    // The figures follow a factor of 3.26: 100 / 3.26 = 30.675, shown with two decimals as 30.67
    // in the window's parsec field and stored in flightSpeed.
    EXPECT_EQ(speedField->text(), "30.67");
    EXPECT_FLOAT_EQ(e().flightSpeed, 30.67f);
    EXPECT_EQ(listText("ComboBoxLiveSpeed"), "100") << "the list keeps the presenter's choice";

    // The star window's field shows in the list in light years.
    speedField->setText("10");
    // The other way round: 10 parsecs in the window's field show as 10 × 3.26 = 32.6 light years
    // in the list.
    EXPECT_EQ(listText("ComboBoxLiveSpeed"), "32.6");
    type("ComboBoxLiveSpeed", "abc");
    EXPECT_FLOAT_EQ(e().flightSpeed, 0.0001f) << "no number reads as 0, raised to the least speed";

    // The bar during a flight: the flight goes on at the new speed.
    e().selectByHip(24436);
    // At a fixed 30 frames per second, the number of frames left follows from the distance to the
    // fixture's second star and the speed, so a higher speed must give fewer frames.
    e().flightFps = 30;
    e().startFlight();
    const int slowFrames = e().framesLeft;
    ASSERT_GT(slowFrames, 0);
    // The bar is read in light years per second. 250 shows as "250" in the list and as 250 / 3.26
    // = 76.687, rounded to 76.69, in the window's field.
    find<QSlider>("TrackBarLiveSpeedBar")->setValue(250);
    EXPECT_EQ(listText("ComboBoxLiveSpeed"), "250");
    EXPECT_EQ(speedField->text(), "76.69");
    // A count of zero or more shows that the change of speed did not end the flight.
    EXPECT_GE(e().framesLeft, 0);
    EXPECT_LT(e().framesLeft, slowFrames) << "restarted at 250 light years per second";
}

TEST_F(LiveShowTest, EpochListAndBarDriveTheEpochAndTheAutomaticProperMotion) {
    auto* autoPm = inWindow<QSlider>("TrackBarAutoPm");
    // The panel's epoch bar and the window's automatic proper-motion bar carry one value: -3 set
    // on one shows on the other and in the engine's autoPm.
    find<QSlider>("TrackBarLiveEpochBar")->setValue(-3);
    EXPECT_EQ(autoPm->value(), -3);
    EXPECT_EQ(e().autoPm, -3);
    choose("ComboBoxLiveEpoch", "2000");
    EXPECT_FLOAT_EQ(e().epoch, 2000);
    EXPECT_EQ(e().autoPm, 0) << "a chosen epoch stops the automatic motion";
    EXPECT_EQ(autoPm->value(), 0);

    // setEpoch changes only the engine. refreshLive copies the value into both the list and the
    // epoch label.
    e().setEpoch(1234.5f);
    window->refreshLive();
    EXPECT_EQ(listText("ComboBoxLiveEpoch"), "1234.5");
    EXPECT_EQ(labelText("LabelLiveEpochData"), "/ 西暦 1234.5年");
    type("ComboBoxLiveEpoch", "紀元");
    // A typed text that is not a number sets the epoch to 0.
    EXPECT_FLOAT_EQ(e().epoch, 0);
}

TEST_F(LiveShowTest, SouvenirLayoutMovesItsControlsAndADoubleClickBringsThemBack) {
    // The geometry of every named child in the normal layout, kept to compare after switching
    // back.
    std::map<QString, QRect> normal;
    for (QWidget* w : panel->findChildren<QWidget*>())
        if (!w->objectName().isEmpty()) normal[w->objectName()] = w->geometry();

    // A double click on the panel itself, at this point, switches to the souvenir layout.
    QTest::mouseDClick(panel, Qt::LeftButton, {}, QPoint(600, 72));
    EXPECT_TRUE(form->liveShowSouvenirVisible());
    EXPECT_FALSE(find<QWidget>("PanelShowLogo")->isHidden());
    // In the souvenir layout the speed bar and its unit label move, the projection and magnitude
    // lists take the same position, and the bevel is 636 wide.
    EXPECT_EQ(find<QWidget>("TrackBarLiveSpeedBar")->x(), 20);
    EXPECT_EQ(find<QWidget>("LabelLiveSpeedUnit")->x(), 220);
    EXPECT_EQ(find<QWidget>("ComboBoxLiveProjectionMode")->pos(), QPoint(20, 46));
    EXPECT_EQ(find<QWidget>("ComboBoxLiveMagnitudeMode")->pos(), QPoint(20, 46));
    EXPECT_EQ(find<QWidget>("BevelLiveShowpanel")->width(), 636);

    // A double click on a label counts as one on the panel.
    QTest::mouseDClick(find<QLabel>("LabelLiveInfo"), Qt::LeftButton);
    EXPECT_FALSE(form->liveShowSouvenirVisible());
    EXPECT_TRUE(find<QWidget>("PanelShowLogo")->isHidden());
    // Every child recorded before is back at its normal geometry. The name is streamed so a
    // mismatch says which control it was.
    for (QWidget* w : panel->findChildren<QWidget*>())
        if (normal.count(w->objectName())) {
            EXPECT_EQ(w->geometry(), normal[w->objectName()]) << w->objectName().toStdString();
        }

    // The screen save's switch, and back.
    form->setLiveShowSouvenirLayout(true);
    EXPECT_TRUE(form->liveShowSouvenirVisible());
    form->setLiveShowSouvenirLayout(false);
    EXPECT_FALSE(form->liveShowSouvenirVisible());
}

TEST_F(LiveShowTest, SouvenirBoxEditsTitleAndCaptionAndKeepsTheTitle) {
    form->setLiveShowSouvenirLayout(true);
    auto* box = find<QWidget>("PanelLiveShowSouvenir");
    // A click inside the souvenir box opens the title and caption fields.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(200, 50));
    ASSERT_FALSE(find<QWidget>("EditLiveShowTitle")->isHidden());
    find<QLineEdit>("EditLiveShowTitle")->setText("冬の星空");
    find<QLineEdit>("EditLiveShowSouvenir")->setText("オリオン座");
    // Return in the caption field closes both fields and copies both texts into their labels. The
    // title is also stored on the form as LiveShowTitle, which the settings writer writes as a
    // key.
    QTest::keyClick(find<QLineEdit>("EditLiveShowSouvenir"), Qt::Key_Return);
    EXPECT_TRUE(find<QWidget>("EditLiveShowTitle")->isHidden());
    EXPECT_TRUE(find<QWidget>("EditLiveShowSouvenir")->isHidden());
    EXPECT_EQ(labelText("LabelLiveShowTitle"), "冬の星空");
    EXPECT_EQ(labelText("LabelLiveShowSouvenir"), "オリオン座");
    EXPECT_EQ(form->LiveShowTitle, "冬の星空");

    // A click on a label opens the fields again with the texts shown; a second one closes.
    QTest::mouseClick(find<QLabel>("LabelLiveShowSouvenir"), Qt::LeftButton);
    EXPECT_EQ(find<QLineEdit>("EditLiveShowSouvenir")->text(), "オリオン座");
    // A second click on the box, here at another point, closes the fields again.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(300, 60));
    EXPECT_TRUE(find<QWidget>("EditLiveShowTitle")->isHidden());
}

TEST_F(LiveShowTest, StarListSelectsTheStarAndItsButtonsFlyAndTurn) {
    // Items read "name:HIP". Picking one selects that HIP, writes "HIP name …" into the info
    // label, also uses that text as the window title, and puts back the list's placeholder.
    choose("ComboBoxLiveStar", "シリウス:32349");
    EXPECT_EQ(e().picked.hip, 32349);
    EXPECT_TRUE(labelText("LabelLiveInfo").startsWith("32349 シリウス "))
        << labelText("LabelLiveInfo").toStdString();
    EXPECT_EQ(labelText("LabelLiveInfo"), form->windowTitle());
    EXPECT_EQ(listText("ComboBoxLiveStar"), "恒星");

    // turnCounter -1 first, so the turn started by the trace button can be seen. The move button
    // then starts a flight to the picked star.
    e().turnCounter = -1;
    click("ButtonLiveStarTrace");
    EXPECT_GE(e().turnCounter, 0);
    click("ButtonLiveStarMove");
    EXPECT_GE(e().framesLeft, 0);

    choose("ComboBoxLiveStar", "太陽: ");
    // The Sun's item has no number after the colon. It picks HIP 0, and the label starts with the
    // name alone.
    EXPECT_EQ(e().picked.hip, 0);
    EXPECT_TRUE(labelText("LabelLiveInfo").startsWith("太陽"));

    // A star-name file's lines replace the items.
    panel->setStarListLines({"おおいぬ:32349"});
    choose("ComboBoxLiveStar", "おおいぬ:32349");
    EXPECT_TRUE(labelText("LabelLiveInfo").startsWith("32349 おおいぬ "));
}

TEST_F(LiveShowTest, ConstellationButtonsActOnEveryConstellationOfTheName) {
    // Constellations are pushed straight into the engine, so rebuildConstellationList has to be
    // called by hand before the list shows them.
    auto add = [&](const char* name, float ra, float dec) {
        HippConste::Constellation c;
        c.name = name;
        c.ra = ra;
        c.dec = dec;
        e().constellations.push_back(c);
    };
    add("オリオン", 85, 0);
    add("さそり", 250, -30);
    add("オリオン", 90, 5);
    panel->rebuildConstellationList();
    // One entry for each constellation, the repeated name included.
    ASSERT_EQ(find<QComboBox>("ComboBoxLiveConstellation")->count(), 3);

    choose("ComboBoxLiveConstellation", "オリオン");
    // With the named constellations visible, the show button reads 隠す. A click hides every
    // constellation of that name (indices 0 and 2) and leaves the other at 1, and the caption
    // turns to 表示. A second click shows them both again.
    EXPECT_EQ(find<LivePanelButton>("ButtonLiveConstellationShow")->caption(), "隠す");
    click("ButtonLiveConstellationShow");
    EXPECT_EQ(e().constellations[0].visible, 0);
    EXPECT_EQ(e().constellations[1].visible, 1);
    EXPECT_EQ(e().constellations[2].visible, 0);
    EXPECT_EQ(find<LivePanelButton>("ButtonLiveConstellationShow")->caption(), "表示");
    click("ButtonLiveConstellationShow");
    EXPECT_EQ(e().constellations[0].visible, 1);
    EXPECT_EQ(e().constellations[2].visible, 1);

    click("ButtonLiveConstellationTrace");
    // With two constellations of one name, the turn aims at the later one in list order, (90, 5),
    // not (85, 0).
    EXPECT_FLOAT_EQ(e().turnTargetRA, 90) << "the later of the two";
    EXPECT_FLOAT_EQ(e().turnTargetDEC, 5);

    // A text that names no constellation: the buttons do nothing.
    type("ComboBoxLiveConstellation", "はくちょう");
    // turnCounter -1 staying -1 shows that the trace button started no turn, and the other
    // constellation staying visible shows that the show button changed nothing.
    e().turnCounter = -1;
    click("ButtonLiveConstellationTrace");
    click("ButtonLiveConstellationShow");
    EXPECT_EQ(e().turnCounter, -1);
    EXPECT_EQ(e().constellations[1].visible, 1);
}

TEST_F(LiveShowTest, RelativityPanelsFollowTheModeTheBarAndTheFlight) {
    choose("ComboBoxLiveCommand", "相対論モード");
    auto* autoCalc = inWindow<QComboBox>("ComboBoxRelAutoCalc");
    // Auto-calculation index 0: the bar sets the time factor, and the maximum speed is worked out
    // from it.
    autoCalc->setCurrentIndex(0);
    emit autoCalc->activated(0);
    auto* bar = find<QSlider>("TrackBarRelAutoControl");
    bar->setValue(20); // maximum speed computed: the time factor is 10^(0.1 p)
    // Worked: p = 20 gives 10^(0.1 × 20) = 10^2 = 100.
    EXPECT_NEAR(double(e().rel_time_shortening), 100.0, 1e-9);
    autoCalc->setCurrentIndex(1);
    emit autoCalc->activated(1);
    bar->setValue(29); // time factor computed: β max = 1 - 0.1^(0.1 (p + 1))
    // Worked: p = 29 gives 1 − 0.1^(0.1 × 30) = 1 − 0.1^3 = 0.999.
    EXPECT_NEAR(double(e().rel_speed_max), 0.999, 1e-12);

    window->refreshLive();
    // refreshLive fills the relativity labels. The maximum speed is shown as a fraction of c.
    EXPECT_TRUE(labelText("LabelMaxSpeed").endsWith("c"));
    EXPECT_FALSE(labelText("LabelTimeCompression").isEmpty());

    selectStar(24436);
    // Starting a motion toward the selected fixture star shows the motion panel, whose current
    // speed is shown in percent.
    form->action("HipparcosStartMotion")->trigger();
    EXPECT_FALSE(find<QWidget>("PanelRelativityMotion")->isHidden());
    window->refreshLive();
    EXPECT_TRUE(labelText("LabelCurrentSpeed").endsWith("%"));
    // A framesLeft of -1 means the flight has ended, and the next refresh hides the motion panel.
    e().framesLeft = -1;
    window->refreshLive();
    EXPECT_TRUE(find<QWidget>("PanelRelativityMotion")->isHidden());
}

TEST_F(LiveShowTest, MenuCommandAndRecordingShowAndHideThePanel) {
    // Releasing key 76 with the flag true hides the panel and unchecks the menu action. Triggering
    // the action shows the panel again.
    form->keyReleased(76 /* L */, true);
    EXPECT_FALSE(form->liveShowPanelVisible());
    EXPECT_FALSE(form->action("WindowLiveShow")->isChecked());
    form->action("WindowLiveShow")->trigger();
    EXPECT_TRUE(form->liveShowPanelVisible());

    form->recorder().setRecordingEnabled(true);
    // Enabling recording hides the panel whatever its check mark says.
    EXPECT_FALSE(form->liveShowPanelVisible());
    form->action("WindowLiveShow")->trigger(); // while recording is enabled: the check mark only
    EXPECT_FALSE(form->liveShowPanelVisible());
    // Two triggers while recording leave the mark checked, so switching recording off shows the
    // panel again.
    form->action("WindowLiveShow")->trigger();
    form->recorder().setRecordingEnabled(false);
    EXPECT_TRUE(form->liveShowPanelVisible()) << "back with its check mark";
    EXPECT_EQ(form->liveShowPanelHeight(), 0) << "the panel lies below the view, never over it";
}

TEST_F(LiveShowTest, KeysTypedIntoThePanelsFieldsAreTheFieldsAndBarsIgnoreArrows) {
    // The window has to be shown and exposed before focus and key events can reach its fields.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    e().max_mag = 6;
    QLineEdit* epoch = find<QComboBox>("ComboBoxLiveEpoch")->lineEdit();
    epoch->setFocus();
    epoch->selectAll();
    // keyClicks sends each digit to the focused edit. The epoch becomes 1000 and max_mag stays 6,
    // so the form's digit keys never saw them.
    QTest::keyClicks(epoch, "1000");
    EXPECT_FLOAT_EQ(e().max_mag, 6) << "digits typed as an epoch are no magnitude keys";
    EXPECT_FLOAT_EQ(e().epoch, 1000);

    auto* speedBar = find<QSlider>("TrackBarLiveSpeedBar");
    speedBar->setFocus();
    QTest::keyClick(speedBar, Qt::Key_Right);
    EXPECT_EQ(speedBar->value(), 10) << "Right steps the scenario, not the speed";
    // A digit with the bar focused reaches the star map's keys and lowers max_mag from 6 to 3.5.
    QTest::keyClick(speedBar, '3');
    EXPECT_FLOAT_EQ(e().max_mag, 3.5f) << "the star map's keys work while the bar has the focus";

    // Over the panel's background keys are ignored.
    QTest::mouseMove(panel, QPoint(600, 70));
    // A press on the panel's background sets mouseOverLivePanel. After that, a typed '5' leaves
    // max_mag where the bar's key put it.
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(600, 70));
    EXPECT_TRUE(form->mouseOverLivePanel);
    form->characterTyped('5');
    EXPECT_FLOAT_EQ(e().max_mag, 3.5f);
}
