// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "IniFile.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <variant>

class TSDIAppForm;

// Every key of the settings file and of setup files: the value the writer writes for it, how
// each reader applies it, and the order in which the writer and the four readers handle the
// keys (the main window, the constellation window and the star window at start, and opening
// a setup file). A reader passes the current value as the default, so a missing key changes
// nothing, and takes only values the program can use: anything else leaves the current value
// (or gives the nearest usable one, as the window's own controls would).
class SettingsKeys {
public:
    enum class Reader { MainWindow, ConsteWindow, StarWindow, SetupFile };
    // What a reader took from a file: per "section/key", the file's text and the program's
    // value right after reading it. A key whose value the program has not changed since is
    // left as the file has it, so a file keeps what its author wrote, even a value the
    // program could not use.
    using Remembered = std::map<std::string, std::pair<std::string, std::string>>;

    explicit SettingsKeys(TSDIAppForm& form);

    // Writes every saved key in the writer's order.
    void write(IniFile& ini, const Remembered* remembered) const;

    // The main window's reader, in the three steps of its creation: before the OpenGL
    // context (full window and stereo), before the display lists, and the rest.
    void readMainWindowDisplay(const IniFile& ini, Remembered& remembered);
    void readMainWindowDrawing(const IniFile& ini, Remembered& remembered);
    void readMainWindow(const IniFile& ini, Remembered& remembered);
    void readConsteWindow(const IniFile& ini, Remembered& remembered);
    void readStarWindow(const IniFile& ini, Remembered& remembered);
    void readSetupFile(const IniFile& ini, Remembered& remembered);

    // The largest grid the program draws: 2n + 1 lines each way.
    static constexpr int kGridNumberAtMost = 10000;

private:
    using Value = std::variant<bool, int, double, std::string>;
    struct Key {
        std::function<Value()> value;
        std::function<void(const IniFile&, Reader)> read;
    };
    class Reading;

    void add(const char* section, const char* key, std::function<Value()> value,
             std::function<void(const IniFile&, Reader)> read);
    template <class Flag> void addFlag(const char* section, const char* key, Flag& flag);
    template <class Real>
    void addReal(const char* section, const char* key, Real& target,
                 std::function<bool(double&)> accept = nullptr);
    void addText(const char* section, const char* key, std::string& target);
    // A boolean that mirrors a command's check mark: the command runs when they differ.
    void addMirror(const char* section, const char* key, const char* action, std::function<void()> command);

    void addMainWindowKeys();
    void addViewKeys();
    void addStarDrawingKeys();
    void addOverlayKeys();
    void addToolWindowKeys();
    void addFlightKeys();
    void addFileKeys();

    void writeKey(IniFile& ini, const char* section, const char* key, const Remembered* remembered) const;
    // The main window's place and size: only while it has a border at start, always when a
    // setup file is opened.
    void readMainGeometry(const IniFile& ini, Reader reader, Remembered& remembered);
    static std::string text(const Value& value);
    static std::string keyId(const char* section, const char* key);

    TSDIAppForm& form_;
    std::map<std::string, Key> keys_;
};
