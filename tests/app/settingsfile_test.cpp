// SPDX-License-Identifier: GPL-3.0-or-later
// Settings files the program did not write itself: values it cannot use, stray bytes, files
// it may not replace, links; and what a failed write tells the user.
#include "TSDIAppForm.h"
#include "WindowPlacement.h"
#include "WindowTestSupport.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sys/stat.h>

using windowtest::fixtureTables;
using windowtest::readFile;
using windowtest::writeFile;

namespace {

// The window opens, draws and closes like any other.
void expectNormalWindow(TSDIAppForm& form) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The 150 ms wait gives the window time to draw several frames. Without it, the frame check
    // below could run before any drawing has happened.
    QTest::qWait(150);
    // The two counters are summed, so the check holds whichever one counted the frames of the
    // short wait. More than two frames means drawing went on after the window was first shown.
    EXPECT_GT(form.frameRate.framesDrawn + form.frameRate.framesLastSecond, 2) << "the window draws";
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The whole frame must lie inside the primary screen's available area. This check is what
    // tests the cases whose own check is empty, such as a 100000 × 100000 window or one at
    // Left=50000.
    EXPECT_TRUE(screen.contains(form.geometry())) << "on the screen";
    // Zero and negative saved sizes must end at or above the minimum size, never at what the file
    // said.
    EXPECT_GE(form.width(), TSDIAppForm::kMinimumSize.width());
    EXPECT_GE(form.height(), TSDIAppForm::kMinimumSize.height());
    form.close();
    EXPECT_FALSE(form.isVisible());
}

} // namespace

// Each case writes a settings file with one kind of unusable value and opens the program on it. It
// then checks the value the engine uses, and finally checks that the file still holds the unusable
// text.
TEST(SettingsFile, ValuesTheProgramCannotUseFallBackAndStayInTheFile) {
    const auto dir = testsupport::tempDir("bad-values");
    const auto ini = dir / "AstervaneSDI.INI";
    // what names the case in failure output. lines is appended under a [MainForm] header, so a
    // case needing another section, like the display gamma one, opens that section itself. check
    // asserts the fallback or clamped value, and does nothing where only the window check applies.
    const struct {
        const char* what;
        const char* lines; // [MainForm] keys
        std::function<void(TSDIAppForm&)> check;
    } cases[] = {
        {"a window of 100000 × 100000", "Width=100000\nHeight=100000\n", [](TSDIAppForm&) {}},
        {"a window of 0 × 0", "Width=0\nHeight=0\n",
         [](TSDIAppForm& f) { EXPECT_EQ(f.size(), QSize(589, 530)); }},
        {"a window of negative size", "Width=-300\nHeight=-20\n", [](TSDIAppForm&) {}},
        {"a window far off every screen", "Left=50000\nTop=-40000\n", [](TSDIAppForm&) {}},
        {"a window at the largest position", "Left=2147483647\nTop=-2147483648\n", [](TSDIAppForm&) {}},
        {"a grid of INT_MAX lines", "grid_number=2147483647\ndraw_grid=1\n",
         [](TSDIAppForm& f) { EXPECT_EQ(f.engine().grid_number, 10000); }},
        {"a grid of 10^7 lines", "grid_number=10000000\ndraw_grid=1\n",
         [](TSDIAppForm& f) { EXPECT_EQ(f.engine().grid_number, 10000); }},
        {"a grid of INT_MIN lines", "grid_number=-2147483648\ndraw_grid=1\n",
         [](TSDIAppForm& f) { EXPECT_EQ(f.engine().grid_number, 10000); }},
        {"a huge epoch", "epoch=1e300\n", [](TSDIAppForm& f) { EXPECT_FLOAT_EQ(f.engine().epoch, 1e38f); }},
        {"an epoch that is no number", "epoch=nan\n",
         [](TSDIAppForm& f) { EXPECT_FLOAT_EQ(f.engine().epoch, 1991.25f); }},
        {"a huge star size", "star_size=1e30\n",
         [](TSDIAppForm& f) { EXPECT_FLOAT_EQ(f.engine().star_size, 100); }},
        {"a huge eye distance", "vp_distance=1e300\n",
         [](TSDIAppForm& f) { EXPECT_DOUBLE_EQ(f.engine().vp_distance, 1e38); }},
        {"no field of view", "angle=0\n", [](TSDIAppForm& f) { EXPECT_DOUBLE_EQ(f.engine().angle, 45); }},
        {"a display gamma of 0", "[HippToolForm]\ndisplay_gamma=0\n",
         [](TSDIAppForm& f) { EXPECT_FLOAT_EQ(f.engine().display_gamma, 1); }},
        {"a star disc ratio of 0", "hipp_displaylist_star_ratio=0\n",
         [](TSDIAppForm& f) { EXPECT_FLOAT_EQ(f.engine().hipp_displaylist_star_ratio, 3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // For example, the grid case produces "[MainForm]\ngrid_number=2147483647\ndraw_grid=1\n".
        const std::string file = std::string("[MainForm]\n") + c.lines;
        writeFile(ini, file);
        {
            // The inner block ends the form before the file is read back, so whatever it writes on
            // closing or destruction is on disk by then.
            TSDIAppForm form(fixtureTables(), ini);
            c.check(form);
            expectNormalWindow(form);
        }
        // The program changed none of these: the file keeps what it said.
        IniFile before, after(ini);
        before.setText(file);
        // Both sections are scanned for all eleven keys, but only the keys this case wrote are
        // compared.
        for (const std::string section : {"MainForm", "HippToolForm"}) {
            for (const char* key : {"Width", "Height", "Left", "Top", "grid_number", "epoch", "star_size",
                                    "vp_distance", "angle", "display_gamma", "hipp_displaylist_star_ratio"}) {
                // A key the case did not write is skipped, so keys the program adds on its own are
                // not checked here.
                if (!before.hasKey(section, key)) continue;
                // Raw strings are compared. So "epoch=1e300" must still read 1e300 even though the
                // engine uses 1e38, and "Width=-300" must not become the size the window actually
                // took.
                EXPECT_EQ(after.readString(section, key, ""), before.readString(section, key, "")) << key;
            }
        }
    }
}

// Bytes the program did not write must come back unchanged after one setting is changed. A file in
// the old platform's code page must be read, then written back as UTF-8.
TEST(SettingsFile, UnchangedLinesSurviveAStartAndAClose) {
    const auto dir = testsupport::tempDir("foreign-lines");
    const auto ini = dir / "AstervaneSDI.INI";
    // UTF-8 with Japanese values, one stray Latin-1 byte in a comment, CR LF line ends, foreign
    // keys and a foreign section.
    const std::string file = "; Abend caf\xE9\r\n[MainForm]\r\nLiveShowTitle=星空ライブ\r\n"
                             "ExecFilePathHIP=/home/星/bin/show\r\nMyOwnKey=keep me\r\nmax_mag=7.50\r\n"
                             "[Plugin]\r\ncolour=blue\r\n";
    writeFile(ini, file);
    {
        TSDIAppForm form(fixtureTables(), ini);
        EXPECT_EQ(form.LiveShowTitle, "星空ライブ");
        EXPECT_EQ(form.ExecFilePathHIP, "/home/星/bin/show");
        // The keystroke changes one setting, so the close has a change to save; the check below
        // finds it as projection=1.
        form.characterTyped('m'); // one change: map mode
        form.close();
    }
    const std::string written = readFile(ini);
    // Every line of the old file is still there, byte for byte.
    size_t from = 0;
    // Each line is taken together with its CR LF, so a rewrite using LF endings would fail every
    // check. The last line also ends in CR LF, so no line is left unchecked.
    for (size_t end; (end = file.find("\r\n", from)) != std::string::npos; from = end + 2) {
        const std::string line = file.substr(from, end - from + 2);
        // Only presence is checked, not order, so the rewrite may move lines as long as each
        // survives whole.
        EXPECT_NE(written.find(line), std::string::npos) << line;
    }
    // The changed value is written with the same CR LF ending as the rest of the file.
    EXPECT_NE(written.find("projection=1\r\n"), std::string::npos);
    // The foreign section must still parse as a section, not merely survive as text.
    EXPECT_EQ(IniFile(ini).readString("Plugin", "colour", ""), "blue");

    // A code page 932 file (made on the old platform) reads, and is written back as UTF-8.
    writeFile(ini, "[MainForm]\r\nLiveShowTitle=\x90\xaf\x8b\xf3\r\n"); // 星空
    {
        // A new form reads the code page file that replaced the one above.
        TSDIAppForm form(fixtureTables(), ini);
        EXPECT_EQ(form.LiveShowTitle, "星空");
        form.close();
    }
    // The title is now UTF-8 and keeps the CR LF ending of the file it came from.
    EXPECT_NE(readFile(ini).find("LiveShowTitle=星空\r\n"), std::string::npos);
}

// A read-only settings file must make closing ask the user, giving the path and the reason, and
// must be left as it was in both content and mode.
TEST(SettingsFile, AFileThatCannotBeWrittenIsReportedAndKept) {
    const auto dir = testsupport::tempDir("unwritable");
    const auto ini = dir / "AstervaneSDI.INI";
    writeFile(ini, "[MainForm]\nmax_mag=6\n");
    // Mode 0444 denies writing to everyone, the owner included.
    chmod(ini.c_str(), 0444);
    {
        TSDIAppForm form(fixtureTables(), ini);
        form.show();
        // The change makes the close try to save, and that save is what fails.
        form.characterTyped('m');
        // Closing reports the file and why, and asks: "no" keeps the program open.
        auto text = windowtest::answerMessageBox(QMessageBox::No);
        form.close();
        EXPECT_TRUE(text->contains(QString::fromStdString(ini.string()))) << text->toStdString();
        EXPECT_TRUE(text->contains("読み取り専用")) << text->toStdString();
        // Answering No cancels the close.
        EXPECT_TRUE(form.isVisible());
        // Answering Yes closes without saving, so the window goes away even though the file could
        // not be written.
        text = windowtest::answerMessageBox(QMessageBox::Yes);
        form.close();
        EXPECT_FALSE(form.isVisible());
    }
    // The bytes are as before and, below, so is the read-only mode: the failed save neither wrote
    // the file nor changed its permissions.
    EXPECT_EQ(readFile(ini), "[MainForm]\nmax_mag=6\n");
    EXPECT_EQ(std::filesystem::status(ini).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0444));

    // Saving a setup file into a read-only folder says so, and keeps the old file.
    std::filesystem::create_directory(dir / "locked");
    writeFile(dir / "locked" / "show.avp", "old");
    // Mode 0555 lets the folder be read and entered but not written, so no file in it can be
    // created or replaced.
    chmod((dir / "locked").c_str(), 0555);
    {
        // The settings file is made writable again, so the only failing write is the setup file.
        chmod(ini.c_str(), 0644);
        TSDIAppForm form(fixtureTables(), ini);
        form.setupFileName = (dir / "locked" / "show.avp").string();
        testsupport::PermissionsBind bind;
        // The answer is armed before the trigger, since the save shows its message while trigger
        // runs.
        const auto text = windowtest::answerMessageBox();
        form.action("FileSave")->trigger();
        // The message names the setup file that could not be saved.
        EXPECT_TRUE(text->contains("show.avp")) << text->toStdString();
    }
    // Write permission comes back so the old file can be read and the test folder removed.
    chmod((dir / "locked").c_str(), 0755);
    EXPECT_EQ(readFile(dir / "locked" / "show.avp"), "old");
}

// Settings reached through a symbolic link are saved into the file the link points to, and the
// link itself stays in place.
TEST(SettingsFile, ALinkedSettingsFileIsWrittenThroughItsLink) {
    const auto dir = testsupport::tempDir("linked");
    std::filesystem::create_directory(dir / "shared");
    writeFile(dir / "shared" / "planetarium.INI", "[MainForm]\nmax_mag=6\n");
    std::filesystem::create_symlink(dir / "shared" / "planetarium.INI", dir / "AstervaneSDI.INI");
    {
        TSDIAppForm form(fixtureTables(), dir / "AstervaneSDI.INI");
        form.characterTyped('m');
        form.close();
    }
    // The path is still a link: saving did not put a plain file in its place.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "AstervaneSDI.INI"));
    // The change made by the keystroke reached the shared file.
    EXPECT_EQ(IniFile(dir / "shared" / "planetarium.INI").readInteger("MainForm", "projection", 0), 1);
}

// A FIFO or a directory at the settings path can be neither read as settings nor written. The
// program must start with defaults and ask the user on close.
TEST(SettingsFile, ANamedPipeOrAFolderAsSettingsFileStartsNormally) {
    for (const char* kind : {"pipe", "folder"}) {
        SCOPED_TRACE(kind);
        const auto dir = testsupport::tempDir("odd-settings");
        const auto ini = dir / "AstervaneSDI.INI";
        if (std::string(kind) == "pipe")
            mkfifo(ini.c_str(), 0644);
        else
            std::filesystem::create_directory(ini);
        // Construction must return even though the path is a FIFO with no writer, or a folder.
        TSDIAppForm form(fixtureTables(), ini);
        // 7.5 is the magnitude limit in use when no settings were read.
        EXPECT_FLOAT_EQ(form.engine().max_mag, 7.5f);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // It cannot be written either: the user is told and decides.
        const auto text = windowtest::answerMessageBox(QMessageBox::Yes);
        form.close();
        EXPECT_FALSE(text->isEmpty());
        EXPECT_FALSE(form.isVisible());
    }
}

// visiblePlacement adjusts a saved position and size so the window is reachable on one of the
// given screens.
TEST(WindowPlacement, RestoredWindowsLandOnAScreen) {
    // Two screens sit side by side: the first covers x 0–1279, and the second covers x 1280–3199
    // and y 0–1079.
    const QList<QRect> screens{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}};
    // fallback replaces a size with no area; minimum is the smallest size allowed.
    const QSize fallback(589, 530), minimum(200, 150);
    // Worked examples: x 9000 lands at 2400 = 3200 − 800, flush with the second screen's right
    // edge. x −780 leaves only 20 px visible and moves to 0, while −500 leaves 300 px and stays.
    // The largest x lands at 2611 = 3200 − 589, with the top clamped to 0.
    const struct {
        const char* what;
        QPoint place;
        QSize size;
        QRect expected;
    } cases[] = {
        {"on the second screen it stays", {1500, 100}, {800, 600}, {1500, 100, 800, 600}},
        {"beyond the right edge it moves onto the nearest screen",
         {9000, 100},
         {800, 600},
         {2400, 100, 800, 600}},
        {"its title bar above the screen comes down", {100, -300}, {800, 600}, {100, 0, 800, 600}},
        {"mostly off the left edge it moves in", {-780, 50}, {800, 600}, {0, 50, 800, 600}},
        {"partly off but grabbable it stays", {-500, 50}, {800, 600}, {-500, 50, 800, 600}},
        {"no size takes the default", {10, 10}, {0, -5}, {10, 10, 589, 530}},
        {"a tiny size grows to the minimum", {10, 10}, {20, 20}, {10, 10, 200, 150}},
        {"larger than its screen it shrinks", {0, 0}, {100000, 100000}, {0, 0, 1280, 1024}},
        {"at the largest coordinates", {2147483647, -2147483647}, {589, 530}, {2611, 0, 589, 530}},
    };
    // Each case is independent; what is printed only when a case fails.
    for (const auto& c : cases)
        EXPECT_EQ(visiblePlacement(c.place, c.size, fallback, minimum, screens), c.expected) << c.what;
}
