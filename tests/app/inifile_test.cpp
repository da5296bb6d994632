// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file format: case-insensitive keys, typed values, foreign keys and comments
// kept, code page 932 files still readable.
#include "IniFile.h"
#include "SettingsPath.h"
#include "TestSupport.h"
#include "TextFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {
std::string slurp(const std::filesystem::path& p) {
    return textfiles::readBytes(p).value_or("");
}
void spit(const std::filesystem::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary) << s;
}
} // namespace

TEST(IniFile, ReadsTypedValuesWithDefaultsForMissingOrBadValues) {
    IniFile ini;
    ini.setText("[MainForm]\nmax_mag=7.5\nMAGNITUDE = 1\nStereo=0\nFullWindow=5\nBad=abc\nHalf=3.5x\n"
                "[HippToolForm]\nMax_Mag=2\n");
    EXPECT_DOUBLE_EQ(ini.readFloat("mainform", "Max_Mag", 0), 7.5);
    EXPECT_EQ(ini.readInteger("MainForm", "magnitude", 2), 1);
    EXPECT_FALSE(ini.readBool("MainForm", "Stereo", true));
    EXPECT_TRUE(ini.readBool("MainForm", "FullWindow", false)); // any non-zero integer is true
    EXPECT_EQ(ini.readInteger("MainForm", "Bad", 42), 42);
    EXPECT_DOUBLE_EQ(ini.readFloat("MainForm", "Half", -1), -1);
    EXPECT_EQ(ini.readInteger("MainForm", "Missing", 9), 9);
    EXPECT_DOUBLE_EQ(ini.readFloat("HippToolForm", "max_mag", 0), 2); // sections are separate
    EXPECT_EQ(ini.readString("Nowhere", "x", "dflt"), "dflt");
}

TEST(IniFile, WritingReplacesOnlyItsKeyAndKeepsEverythingElse) {
    IniFile ini;
    ini.setText("; my notes\n[MainForm]\nLeft=10\nForeignKey=keep me\n\n[Other]\nx=1\n");
    ini.writeInteger("MainForm", "left", 20);
    ini.writeFloat("MainForm", "epoch", 1991.25);
    ini.writeString("HippToolForm", "AutoConsteFile", "/tmp/家.avl");
    const std::string text = ini.text();
    EXPECT_NE(text.find("; my notes"), std::string::npos);
    EXPECT_NE(text.find("ForeignKey=keep me"), std::string::npos);
    EXPECT_NE(text.find("Left=20"), std::string::npos) << "the key keeps the file's spelling";
    EXPECT_EQ(text.find("Left=10"), std::string::npos);
    EXPECT_LT(text.find("epoch=1991.25"), text.find("[Other]")); // new key stays in its section
    EXPECT_NE(text.find("[HippToolForm]\nAutoConsteFile=/tmp/家.avl"), std::string::npos);
    IniFile again;
    again.setText(text);
    EXPECT_EQ(again.readString("hipptoolform", "autocontefile", "-"), "-");
    EXPECT_EQ(again.readString("hipptoolform", "autoconstefile", "-"), "/tmp/家.avl");
    EXPECT_EQ(again.readInteger("Other", "x", 0), 1);
}

TEST(IniFile, KeysAddedAfterALastLineEndingInACarriageReturnReadBack) {
    // Found by fuzzing: a file whose last line ends in a lone CR swallowed the keys written
    // after it into that line.
    for (const char* file : {"[MainForm]\r\nLeft=100\r\nTop=80\r", "[MainForm]\r\nTop=80\r",
                             "[Other]\nx=1\r"}) {
        SCOPED_TRACE(file);
        IniFile ini;
        ini.setText(file);
        ini.writeInteger("MainForm", "Width", 1234);
        IniFile again;
        again.setText(ini.text());
        EXPECT_EQ(again.readInteger("MainForm", "Width", 0), 1234);
        EXPECT_EQ(again.readInteger("MainForm", "Top", 0), std::string(file).find("Top=80") != std::string::npos ? 80 : 0);
    }
}

TEST(IniFile, FloatsRoundTripWithFifteenDigits) {
    const double values[] = {0.0001, 1991.25, -26.74, 1e38, 0.9999999999, 1.0 / 3.0, 123456789012.5};
    for (double v : values) {
        IniFile ini;
        ini.writeFloat("S", "k", v);
        const double back = ini.readFloat("S", "k", -1);
        EXPECT_NEAR(back, v, std::abs(v) * 1e-14) << IniFile::formatFloat(v);
    }
    // A single-precision value widened to double is written as that double.
    EXPECT_EQ(IniFile::formatFloat(double(0.0001f)), "9.99999974737875e-05");
    EXPECT_EQ(IniFile::formatFloat(7.5), "7.5");
}

TEST(IniFile, SavesAtomicallyAndReadsShiftJisFiles) {
    const auto dir = testsupport::tempDir("ini");
    const auto path = dir / "AstervaneSDI.INI";
    // "星座線" in code page 932.
    spit(path, "[HippToolForm]\r\nAutoConsteFile=\x90\xaf\x8d\xc0\x90\xfc.avl\r\n");
    IniFile ini(path);
    EXPECT_EQ(ini.readString("HippToolForm", "AutoConsteFile", ""), "星座線.avl");
    ini.writeBool("MainForm", "Stereo", true);
    ASSERT_TRUE(ini.save());
    const std::string written = slurp(path);
    EXPECT_TRUE(textfiles::isValidUtf8(written));
    EXPECT_NE(written.find("AutoConsteFile=星座線.avl"), std::string::npos);
    EXPECT_NE(written.find("Stereo=1"), std::string::npos);
    // No temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 1);
    // A missing file reads as empty settings.
    IniFile missing(dir / "none.INI");
    EXPECT_EQ(missing.readInteger("MainForm", "Left", 7), 7);
}

TEST(SettingsPath, BesideTheProgramOrInTheConfigFolderWhenReadOnly) {
    const auto dir = testsupport::tempDir("settingspath");
    std::filesystem::create_directories(dir / "bin");
    EXPECT_EQ(settingsFilePath(dir / "bin" / "AstervaneSDI"), dir / "bin" / "AstervaneSDI.INI");

    // /proc/self is a folder nobody can write to, root included.
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    EXPECT_EQ(settingsFilePath("/proc/self/AstervaneSDI"), dir / "config" / "astervane" / "AstervaneSDI.INI");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "config" / "astervane"));
    // An installed program keeps its settings there even when its folder is writable.
    EXPECT_EQ(settingsFilePath(dir / "bin" / "AstervaneSDI", true),
              dir / "config" / "astervane" / "AstervaneSDI.INI");
}

TEST(IniFile, AStrayByteGarblesNothingAndUnchangedLinesKeepTheirBytes) {
    // UTF-8 values, a comment with one Latin-1 byte, CR LF line ends, no line end at the end.
    const std::string file = "; caf\xE9 notes\r\n[MainForm]\r\nLiveShowTitle=星空ライブ\r\n"
                             "ExecFilePathHIP=/home/星/bin/show\r\nmax_mag=7.50\r\n[Other]\r\nx=1";
    IniFile ini;
    ini.setText(file);
    EXPECT_EQ(ini.readString("MainForm", "LiveShowTitle", ""), "星空ライブ");
    EXPECT_EQ(ini.readString("MainForm", "ExecFilePathHIP", ""), "/home/星/bin/show");

    ini.writeFloat("MainForm", "max_mag", 7.5); // same value: the line stays "7.50"
    EXPECT_EQ(ini.text(), file);
    ini.writeInteger("MainForm", "magnitude", 1);
    ini.writeInteger("Other", "y", 2);
    EXPECT_EQ(ini.text(),
              "; caf\xE9 notes\r\n[MainForm]\r\nLiveShowTitle=星空ライブ\r\n"
              "ExecFilePathHIP=/home/星/bin/show\r\nmax_mag=7.50\r\nmagnitude=1\r\n[Other]\r\nx=1\r\n"
              "y=2\r\n");
}

TEST(IniFile, ANamedPipeReadsAsNoSettingsWithoutBlocking) {
    const auto dir = testsupport::tempDir("ini-fifo");
    ASSERT_EQ(mkfifo((dir / "AstervaneSDI.INI").c_str(), 0644), 0);
    IniFile ini;
    EXPECT_FALSE(ini.load(dir / "AstervaneSDI.INI"));
    EXPECT_EQ(ini.readInteger("MainForm", "Left", 7), 7);
}
