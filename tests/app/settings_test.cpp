// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file as the program writes and reads it: the first start, the writer's keys and
// order, the readers' orders, every key through a start and through a setup file.
#include "DataFolder.h"
#include "SettingsKeys.h"
#include "TSDIAppForm.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <sstream>

using windowtest::fixtureTables;
using windowtest::writeFile;

namespace {

// One key line: section, key and value as text. The defaulted == lets EXPECT_EQ compare vectors of
// entries, and operator<< prints a mismatch as it would appear in the file.
struct Entry {
    std::string section, key, value;
    bool operator==(const Entry&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Entry& e) {
    return o << "[" << e.section << "] " << e.key << "=" << e.value;
}

// The key lines of a settings file, in file order.
std::vector<Entry> entriesOf(const std::filesystem::path& path) {
    std::vector<Entry> entries;
    std::istringstream in(windowtest::readFile(path));
    std::string line, section;
    while (std::getline(in, line)) {
        // The CR is stripped so a file with CRLF line ends parses the same.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 1 && line.front() == '[') {
            // A header is the text between '[' and the first ']'. For "[MainForm]", find gives 9
            // and substr(1, 8) gives "MainForm". With no ']', the length npos − 1 takes the rest
            // of the line.
            section = line.substr(1, line.find(']') - 1);
        } else if (const auto eq = line.find('='); eq != std::string::npos) {
            // Any other line with '=' is split at the first '=', so a value may itself contain
            // '='. Lines without '=' are dropped, and keys before any header get an empty section.
            entries.push_back({section, line.substr(0, eq), line.substr(eq + 1)});
        }
    }
    return entries;
}

// Every key the writer writes, in its order, with the values of a first start.
std::vector<Entry> firstStartWriterOutput() {
    // The default paths of the automatic files lie in the data folder, so those values are built
    // from it at run time.
    const std::string data = catalog::dataFolder().string();
    const char* M = "MainForm";
    const char* C = "ConsteToolForm";
    const char* T = "HippToolForm";
    // Values are the writer's text. 0.0001f widened to double prints as 9.99999974737875e-05, and
    // 0.016f as 0.0160000007599592. HippToolForm has no Width or Height key.
    return {
        {M, "Left", "0"},
        {M, "Top", "0"},
        {M, "Width", "589"},
        {M, "Height", "530"},
        {C, "Left", "590"},
        {C, "Top", "214"},
        {C, "Width", "422"},
        {C, "Height", "431"},
        {T, "Left", "590"},
        {T, "Top", "0"},
        {M, "FullWindow", "0"},
        {M, "max_mag", "7.5"},
        {M, "min_mag", "-100"},
        {M, "star_size", "8"},
        {M, "min_polygon_size", "4.5"},
        {M, "CheckBoxSmartSpeeding", "1"},
        {M, "CheckBoxSmoothing", "1"},
        {M, "CheckSyncEpochMag", "1"},
        {M, "EditMotionMin", "0.5"},
        {M, "EditMotionMax", "1000"},
        {M, "epoch", "1991.25"},
        {M, "rotRA", "0"},
        {M, "rotDEC", "0"},
        {M, "vp_distance", "0"},
        {M, "width_ortho", "100"},
        {M, "near_ortho", "50"},
        {M, "far_ortho", "50"},
        {M, "angle", "45"},
        {M, "scaleunit", "2"},
        // The star window shows the 10 pc scale bar in light years under the automatic unit.
        {M, "scale", "32.6"},
        {M, "ComboBoxPmM", "1000"},
        {M, "ComboBoxAutoRAM", "0.05"},
        {M, "ComboBoxAutoDECM", "0.05"},
        {M, "ComboBoxAutoVpDisM", "0.01"},
        {T, "Visible", "1"},
        {C, "Visible", "1"},
        {T, "OnTop", "1"},
        {C, "OnTop", "1"},
        {M, "HipparcosShowAnyRadialVelocity", "1"},
        {M, "HipparcosShowAnyParallaxError", "1"},
        {M, "HipparcosShowZeroParallax", "1"},
        {M, "HipparcosConsteVisible", "1"},
        {M, "HipparcosStarNameVisible", "1"},
        {M, "HipparcosConsteNameVisible", "0"},
        {M, "HipparcosSyncEpochConste", "1"},
        {M, "HipparcosScaleShow", "1"},
        {M, "WindowStatusBar", "0"},
        {M, "click_mode", "0"},
        {M, "magnitude", "2"},
        {M, "projection", "0"},
        {T, "AutoConsteFile", data + "/default.avl"},
        {T, "AutoStarNameFile", data + "/default.avn"},
        {M, "LiveShowTitle", ""},
        {T, "PointBitmap", "0"},
        {T, "StarPolygon", "1"},
        {T, "PolygonSize", "0"},
        {T, "PolygonResolution", "0"},
        {T, "vis_default_max_mag", "7.5"},
        {T, "vis_default_size", "8"},
        {T, "abs_default_max_mag", "-2"},
        {T, "abs_default_size", "1"},
        {T, "hip_default_max_mag", "7.5"},
        {T, "hip_default_size", "8"},
        {M, "MainMenu", "1"},
        {M, "Stereo", "0"},
        {M, "StereoSeparation", "9.99999974737875e-05"},
        {M, "line_distance_unit", "0"},
        {M, "grid_number", "10"},
        {M, "grid_step", "1"},
        {M, "grid_star_height", "10"},
        {M, "draw_grid", "0"},
        {M, "draw_grid_star_line", "0"},
        {M, "show_open_cluster", "0"},
        {M, "show_open_cluster_name", "0"},
        {T, "draw_open_cluster_as_point", "0"},
        {M, "show_galaxies", "0"},
        {M, "show_galaxy_names", "0"},
        {M, "show_super_galactic_axis", "0"},
        {M, "show_hipparcos_stars", "1"},
        {M, "show_grid_star_only", "0"},
        {M, "draw_our_galaxy", "0"},
        {M, "draw_galaxy_surface", "0"},
        {M, "draw_galaxy_axis", "0"},
        {M, "color_emphasis", "0"},
        {T, "MotionMode", "0"},
        {T, "RelAutoCalc", "1"},
        {T, "rel_acceleration", "3"},
        {T, "rel_flight_time", "20"},
        {T, "rel_speed_max", "0.9999999999"},
        {T, "rel_time_shortening", "1"},
        {T, "FixVpDistanceZero", "1"},
        {T, "display_gamma", "1"},
        {T, "min_bwmag", "4.5"},
        {T, "ColorSizeSetting", "0"},
        {T, "pointsize_max", "45"},
        {T, "display_refsize", "7"},
        {T, "takeoff_sw", "0"},
        {M, "draw_star_names", "1"},
        {T, "cubic3D_separation", "0.0160000007599592"},
        {T, "cubic3D_distance", "20"},
        {T, "EditFrameRate", "15"},
        {T, "EditSaveAnimationStartFrame", "10"},
        {T, "EditSaveAnimationEndFrame", "10"},
        {T, "RadioGroupFileType", "2"},
        {T, "ComboBoxDomeCubicName", "0"},
        {T, "CheckBoxSelectStarColor", "0"},
        {M, "hipp_conste_offset", "0.25"},
        {M, "hipp_display_gamma", "1"},
        {M, "ExecFilePathHIP", ""},
        {T, "CheckBoxDomeFisheye", "0"},
        {T, "CheckBoxDomeFisheyeFaces", "0"},
        {T, "fisheye_size", "2048"},
        {T, "fisheye_field", "180"},
        {T, "fisheye_tilt", "0"},
    };
}

std::vector<Entry> inSection(const std::vector<Entry>& all, const std::string& section) {
    std::vector<Entry> out;
    for (const Entry& e : all)
        if (e.section == section) out.push_back(e);
    return out;
}

} // namespace

TEST(Settings, FirstStartWithoutASettingsFile) {
    const auto dir = testsupport::tempDir("first-start");
    // No file is written at this path before the form starts, so every value is a first-start
    // default.
    TSDIAppForm form(fixtureTables(), dir / "AstervaneSDI.INI");
    HippUI& e = form.engine();
    EXPECT_EQ(form.geometry(), QRect(0, 0, 589, 530));
    const ToolWindowPlacement& conste = form.toolSettings.consteWindow;
    EXPECT_EQ(QRect(conste.left, conste.top, conste.width, conste.height), QRect(590, 214, 422, 431));
    EXPECT_EQ(QPoint(form.toolSettings.starWindow.left, form.toolSettings.starWindow.top), QPoint(590, 0));
    // The star window's height of 220 is held in the form, though the writer writes no height for
    // that window.
    EXPECT_EQ(form.toolSettings.starWindow.height, 220);
    EXPECT_EQ(e.magnitude, 2);
    EXPECT_TRUE(form.action("HipparcosMagVisual")->isChecked());
    EXPECT_FLOAT_EQ(e.max_mag, 7.5f);
    EXPECT_FLOAT_EQ(e.star_size, 8.0f);
    EXPECT_EQ(e.consteNameVisible, 0);
    EXPECT_EQ(e.draw_galaxy_axis, 0) << "the galactic-centre and north-pole lines start hidden";
    EXPECT_FLOAT_EQ(e.hipp_displaylist_star_ratio, 3.0f);
    EXPECT_EQ(form.setupFileName, "Untitled");

    // The writer: every key in its order (per section) with the first start's values.
    const auto out = dir / "written.INI";
    // writeAllSettings writes to the path it is given, not to the form's settings file.
    ASSERT_TRUE(form.writeAllSettings(out));
    const std::vector<Entry> written = entriesOf(out), expected = firstStartWriterOutput();
    // Key order is compared within each section only, so how the sections interleave is not
    // pinned, apart from MainForm coming first. The size check also catches keys written under any
    // other section.
    for (const char* section : {"MainForm", "ConsteToolForm", "HippToolForm"})
        EXPECT_EQ(inSection(written, section), inSection(expected, section)) << section;
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.front().section, "MainForm");
    EXPECT_EQ(written.size(), expected.size());
}

TEST(Settings, ReadersTakeTheirKeysInTheirOrder) {
    const auto dir = testsupport::tempDir("reader-order");
    const auto ini = dir / "AstervaneSDI.INI";
    const std::string presets = "[HippToolForm]\nvis_default_max_mag=9\nvis_default_size=6\n";
    // Each case writes its start file, builds a new form over it, opens a setup file when one is
    // given, and then checks which value won.
    const struct {
        const char* what;
        std::string startFile; // the settings file at start
        std::string setupFile; // opened afterwards when not empty
        std::function<void(TSDIAppForm&)> check;
    } cases[] = {
        {"at start the preset's faintest magnitude wins, the file's star size wins",
         "[MainForm]\nmax_mag=5\nstar_size=3\nmagnitude=2\n" + presets, "",
         [](TSDIAppForm& f) {
             EXPECT_FLOAT_EQ(f.engine().max_mag, 9);
             EXPECT_FLOAT_EQ(f.engine().star_size, 3);
         }},
        {"opening a setup file: the preset wins for both", presets,
         "[MainForm]\nmax_mag=5\nstar_size=3\nmagnitude=2\n" + presets,
         [](TSDIAppForm& f) {
             EXPECT_FLOAT_EQ(f.engine().max_mag, 9);
             EXPECT_FLOAT_EQ(f.engine().star_size, 6);
         }},
        {"magnitude=5 leaves mode and limits as the earlier keys set them",
         "[MainForm]\nmax_mag=5.5\nstar_size=3\nmagnitude=5\n", "",
         [](TSDIAppForm& f) {
             // magnitude=5 leaves the mode at 2, its first-start value, and keeps the max_mag and
             // star_size read before it.
             EXPECT_EQ(f.engine().magnitude, 2);
             EXPECT_FLOAT_EQ(f.engine().max_mag, 5.5f);
             EXPECT_FLOAT_EQ(f.engine().star_size, 3);
         }},
        {"click_mode=7 is stored and runs no mode", "[MainForm]\nclick_mode=7\n", "",
         [](TSDIAppForm& f) {
             // An out-of-range click mode is stored as read. The pointing-mode action is left
             // checked and the travelling one unchecked.
             EXPECT_EQ(f.clickMode, 7);
             EXPECT_TRUE(f.action("HipparcosPointingMode")->isChecked());
             EXPECT_FALSE(f.action("HipparcosTravelingMode")->isChecked());
         }},
        {"a setup file without StereoSeparation sets 0.0001 and keeps the eyes swapped",
         "[MainForm]\nStereoSeparation=0.0003\n", "[MainForm]\nmax_mag=6\n",
         [](TSDIAppForm& f) {
             EXPECT_FLOAT_EQ(f.stereoSeparationSetting, 0.0001f);
             EXPECT_DOUBLE_EQ(f.engine().stereoSeparation, -double(0.0001f));
         }},
        {"hipp_display_gamma alone does not change the gamma", "[HippToolForm]\ndisplay_gamma=1.7\n",
         "[MainForm]\nhipp_display_gamma=0.4\n",
         [](TSDIAppForm& f) { EXPECT_FLOAT_EQ(f.engine().display_gamma, 1.7f); }},
        {"opening a setup file stops the automatic motions and gives its default names", "",
         "[MainForm]\nmax_mag=6\n",
         [](TSDIAppForm& f) {
             EXPECT_EQ(f.engine().autoRA, 0);
             EXPECT_EQ(f.LiveShowTitle, " ");
             EXPECT_EQ(f.toolSettings.AutoConsteFile, "default.avl");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same path is rewritten before each form, so each case starts from its own file.
        writeFile(ini, c.startFile);
        TSDIAppForm form(fixtureTables(), ini);
        if (!c.setupFile.empty()) {
            // The eyes are swapped and an automatic RA motion is started, so the cases can see
            // what opening a setup file keeps (the sign of the separation) and what it resets
            // (autoRA back to 0).
            form.engine().stereoSeparation = -form.engine().stereoSeparation; // eyes swapped (Ctrl+*)
            form.engine().autoRA = 3;
            writeFile(dir / "setup.avp", c.setupFile);
            std::string reason;
            ASSERT_TRUE(form.openSetupFile(dir / "setup.avp", &reason)) << reason;
            // After opening, the setup file's path becomes the form's setupFileName, the file that
            // FileSave writes to.
            EXPECT_EQ(form.setupFileName, (dir / "setup.avp").string());
        }
        c.check(form);
    }
}

TEST(Settings, EveryKeyComesBackThroughAStartAndThroughASetupFile) {
    const auto dir = testsupport::tempDir("round-trip");
    // Every written key with a value other than its default, in a settings file and a setup file.
    const std::string all =
        "[MainForm]\nLeft=40\nTop=30\nWidth=700\nHeight=500\nFullWindow=0\nmax_mag=-1\nmin_mag=-3\n"
        "star_size=2\nmin_polygon_size=3.5\nCheckBoxSmartSpeeding=0\nCheckBoxSmoothing=0\nCheckSyncEpochMag="
        "0\n"
        "EditMotionMin=0.75\nEditMotionMax=2000\nepoch=2500\nrotRA=123.5\nrotDEC=-33.25\nvp_distance=12.5\n"
        "width_ortho=250\nnear_ortho=65\nfar_ortho=65\nangle=60\nscaleunit=1\nscale=20\nComboBoxPmM=100\n"
        "ComboBoxAutoRAM=0.1\nComboBoxAutoDECM=1\nComboBoxAutoVpDisM=10\nHipparcosShowAnyRadialVelocity=0\n"
        "HipparcosShowAnyParallaxError=0\nHipparcosShowZeroParallax=0\nHipparcosConsteVisible=0\n"
        "HipparcosStarNameVisible=0\nHipparcosConsteNameVisible=1\nHipparcosSyncEpochConste=0\n"
        "HipparcosScaleShow=0\nWindowStatusBar=1\nclick_mode=1\nmagnitude=1\nprojection=1\n"
        "LiveShowTitle=オリオン座の夜\nMainMenu=0\nStereo=1\nStereoSeparation=0.0002\nline_distance_unit=2\n"
        "grid_number=25\ngrid_step=2.5\ngrid_star_height=20\ndraw_grid=1\ndraw_grid_star_line=1\n"
        "show_open_cluster=1\nshow_open_cluster_name=1\nshow_galaxies=1\nshow_galaxy_names=1\n"
        "show_super_galactic_axis=1\nshow_hipparcos_stars=0\nshow_grid_star_only=1\ndraw_our_galaxy=1\n"
        "draw_galaxy_surface=1\ndraw_galaxy_axis=1\ncolor_emphasis=1\ndraw_star_names=0\n"
        "hipp_conste_offset=0.5\nhipp_display_gamma=0.8\n"
        "[ConsteToolForm]\nLeft=600\nTop=220\nWidth=400\nHeight=420\nVisible=0\nOnTop=0\n"
        "[HippToolForm]\nLeft=610\nTop=10\nVisible=0\nOnTop=0\nAutoConsteFile=/data/星座.avl\n"
        "AutoStarNameFile=/data/星名.avn\nPointBitmap=1\nStarPolygon=0\nPolygonSize=3\nPolygonResolution=2\n"
        "vis_default_max_mag=6\nvis_default_size=7\nabs_default_max_mag=-1\nabs_default_size=2\n"
        "hip_default_max_mag=6.5\nhip_default_size=7.5\ndraw_open_cluster_as_point=1\nMotionMode=1\n"
        "RelAutoCalc=0\nrel_acceleration=4\nrel_flight_time=30\nrel_speed_max=0.99\nrel_time_shortening=2\n"
        "FixVpDistanceZero=0\ndisplay_gamma=0.8\nmin_bwmag=3.5\nColorSizeSetting=1\npointsize_max=60\n"
        "display_refsize=5\ntakeoff_sw=1\ncubic3D_separation=0.02\ncubic3D_distance=25\nEditFrameRate=30\n"
        "EditSaveAnimationStartFrame=5\nEditSaveAnimationEndFrame=6\nRadioGroupFileType=4\n"
        "ComboBoxDomeCubicName=2\nCheckBoxSelectStarColor=1\n";
    // The faintest magnitude and the star size are those of the absolute-magnitude preset,
    // which the magnitude mode applies. Keys a start does not read (the window's lists show their own start
    // values) and keys opening a setup file does not read (they take effect at the next start).
    const std::set<std::string> notReadAtStart = {"ComboBoxPmM",        "ComboBoxAutoRAM", "ComboBoxAutoDECM",
                                                  "ComboBoxAutoVpDisM", "scaleunit",       "Visible"};
    const std::set<std::string> notReadOnOpen = {"FullWindow", "Stereo", "color_emphasis",
                                                 "draw_open_cluster_as_point"};
    // Two numbers match within a relative 1e-6, or an absolute 1e-6 below magnitude 1, so "0.0002"
    // matches a float printed with more digits. Other texts must be equal.
    auto same = [](const std::string& a, const std::string& b) {
        double x, y;
        if (IniFile::parseFloat(a, x) && IniFile::parseFloat(b, y))
            return std::fabs(x - y) <= 1e-6 * std::max(1.0, std::fabs(x));
        return a == b;
    };
    auto compare = [&](const std::filesystem::path& written, const std::set<std::string>& skipped) {
        IniFile out(written);
        int compared = 0;
        // Each key of all.INI is looked up under its own section in the written file. The
        // "<missing>" default makes a key that was not written fail and show in the message.
        for (const Entry& in : entriesOf(dir / "all.INI")) {
            // Skipping goes by key name across all sections, so "Visible" skips the key in both
            // tool windows.
            if (skipped.count(in.key)) continue;
            SCOPED_TRACE(in.section + "/" + in.key);
            EXPECT_TRUE(same(out.readString(in.section, in.key, "<missing>"), in.value))
                << out.readString(in.section, in.key, "<missing>") << " instead of " << in.value;
            ++compared;
        }
        // More than 100 compared keys guards against the file parsing into fewer entries than it
        // has.
        EXPECT_GT(compared, 100);
    };
    writeFile(dir / "all.INI", all);
    {
        SCOPED_TRACE("through a start");
        // all.INI is copied, so the original stays for comparison while the form reads the copy at
        // the usual settings path.
        std::filesystem::copy_file(dir / "all.INI", dir / "AstervaneSDI.INI");
        TSDIAppForm form(fixtureTables(), dir / "AstervaneSDI.INI");
        // A fresh file: nothing is left as a file had it, every value is the program's.
        ASSERT_TRUE(form.writeAllSettings(dir / "after-start.INI"));
        compare(dir / "after-start.INI", notReadAtStart);
    }
    {
        SCOPED_TRACE("through a setup file");
        // A settings path with no file, so only the setup file's values differ from the defaults.
        TSDIAppForm form(fixtureTables(), dir / "empty.INI");
        ASSERT_TRUE(form.openSetupFile(dir / "all.INI"));
        ASSERT_TRUE(form.writeAllSettings(dir / "after-open.avp"));
        compare(dir / "after-open.avp", notReadOnOpen);
    }
}

TEST(Settings, ClosingFullScreenKeepsTheBorderedGeometry) {
    const auto dir = testsupport::tempDir("full-window");
    const auto ini = dir / "AstervaneSDI.INI";
    writeFile(ini, "[MainForm]\nFullWindow=1\nLeft=30\nTop=40\nWidth=641\nHeight=480\n");
    {
        TSDIAppForm form(fixtureTables(), ini);
        EXPECT_TRUE(form.fullWindow());
        // With FullWindow set, the form covers the primary screen.
        EXPECT_EQ(form.geometry(), QGuiApplication::primaryScreen()->geometry());
        form.show();
        form.close();
    }
    IniFile written(ini);
    // The close writes the bordered rectangle read at start, not the screen-sized one.
    EXPECT_EQ(QRect(written.readInteger("MainForm", "Left", -1), written.readInteger("MainForm", "Top", -1),
                    written.readInteger("MainForm", "Width", -1),
                    written.readInteger("MainForm", "Height", -1)),
              QRect(30, 40, 641, 480));
    EXPECT_TRUE(written.readBool("MainForm", "FullWindow", false));
    EXPECT_TRUE(written.readBool("MainForm", "MainMenu", false)) << "the menu as it was shown";
}

TEST(Settings, SaveAsGivesSetupFilesTheirExtensionUnlessAllFilesIsChosen) {
    const auto dir = testsupport::tempDir("save-as");
    TSDIAppForm form(fixtureTables(), dir / "AstervaneSDI.INI");
    const struct {
        const char* typed;
        int filter;
        const char* saved;
    } cases[] = {{"evening", 0, "evening.avp"},
                 {"night.txt", 0, "night.avp"},
                 {"notes.txt", 1, "notes.txt"},
                 {"plain", 1, "plain"}};
    // Filter 0 gives the setup extension, replacing any other (night.txt → night.avp). Filter 1
    // keeps the name as typed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The name is reset to "Untitled" so each FileSave asks for a name again.
        form.setupFileName = "Untitled";
        windowtest::answerFileDialog(dir / c.typed, c.filter);
        form.action("FileSave")->trigger(); // "Untitled": saving asks for a name
        EXPECT_EQ(form.setupFileName, (dir / c.saved).string());
        EXPECT_TRUE(std::filesystem::is_regular_file(dir / c.saved));
    }
    // Saving again writes to that file without asking; cancelling a dialog changes nothing.
    form.engine().max_mag = 4;
    form.action("FileSave")->trigger();
    EXPECT_FLOAT_EQ(IniFile(dir / "plain").readFloat("MainForm", "max_mag", 0), 4);
    // The true argument cancels the dialog, and the current name is kept.
    windowtest::answerFileDialog({}, 0, true);
    form.action("FileSaveAs")->trigger();
    EXPECT_EQ(form.setupFileName, (dir / "plain").string());
    // A name that becomes an existing file's name only through its new extension asks first.
    const std::string before = windowtest::readFile(dir / "evening.avp");
    // evening.ini becomes evening.avp, the file the first case created. Answering No to the
    // question leaves its content and the current name as they were.
    windowtest::answerFileDialog(dir / "evening.ini", 0);
    const auto question = windowtest::answerMessageBox(QMessageBox::No);
    form.action("FileSaveAs")->trigger();
    EXPECT_TRUE(question->contains("evening.avp"));
    EXPECT_EQ(windowtest::readFile(dir / "evening.avp"), before);
    EXPECT_EQ(form.setupFileName, (dir / "plain").string());
}

TEST(Settings, SavedSetupFileOpensThroughTheFileMenu) {
    const auto dir = testsupport::tempDir("open-setup");
    TSDIAppForm form(fixtureTables(), dir / "AstervaneSDI.INI");
    // The modes are changed by keys, then saved as show.avp.
    form.characterTyped('m'); // map mode
    form.characterTyped('Z'); // absolute magnitudes
    form.characterTyped('t'); // flight mode
    windowtest::answerFileDialog(dir / "show.avp", 0);
    form.action("FileSaveAs")->trigger();

    // The same keys and two others change the three modes again, and projection 0 shows that the
    // change took.
    form.characterTyped('m');
    form.characterTyped('A');
    form.characterTyped('p');
    ASSERT_EQ(form.engine().projection, 0);
    windowtest::answerFileDialog(dir / "show.avp", 0);
    // Opening the saved file restores all three modes and checks the map-mode action.
    form.action("FileOpen")->trigger();
    EXPECT_EQ(form.engine().projection, 1);
    EXPECT_EQ(form.engine().magnitude, 1);
    EXPECT_EQ(form.clickMode, 1);
    EXPECT_TRUE(form.action("HipparcosMapMode")->isChecked());
}
