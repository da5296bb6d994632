// SPDX-License-Identifier: GPL-3.0-or-later
// The order of the settings keys: what the writer writes, and what each reader reads, in turn.
#include "SettingsKeys.h"

#include "TSDIAppForm.h"
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
// The section names shared by the writer and the readers. Each section and key pair used in this
// file must match one that was added, because keys_.at throws std::out_of_range for an unknown id.
constexpr const char* kMain = "MainForm";
constexpr const char* kTool = "HippToolForm";
} // namespace

// ---- the writer ----

std::string SettingsKeys::text(const Value& value) {
    // Gives the text that a value takes in the file: a bool becomes "1" or "0", an int its decimal
    // digits, a double whatever IniFile::formatFloat gives, and a string itself. The readers store
    // this text right after reading, and the writer compares against it to tell whether the
    // program has changed the value since.
    struct {
        std::string operator()(bool b) const { return b ? "1" : "0"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(double d) const { return IniFile::formatFloat(d); }
        std::string operator()(const std::string& s) const { return s; }
    } format;
    // std::visit calls the overload that matches the alternative the variant holds.
    return std::visit(format, value);
}

// Asks the key's value function for the current value at write time. It then either leaves the
// file's line as it is or writes it afresh.
void SettingsKeys::writeKey(IniFile& ini, const char* section, const char* key,
                            const Remembered* remembered) const {
    const std::string id = keyId(section, key);
    const Value value = keys_.at(id).value();
    if (remembered) {
        // Untouched since it was read: the file keeps its own text.
        const auto it = remembered->find(id);
        // The line is skipped only when all four hold: a reader remembered the key, the program's
        // value still gives the text it gave after reading, the file still has the key, and the
        // file's text is still the one read. For example, if the file says grid_number=99999 and
        // the reader refused it and kept 20, the pair {"99999", "20"} is remembered. While the
        // value stays 20 the file keeps 99999, and a change to 30 writes 30.
        if (it != remembered->end() && it->second.second == text(value) && ini.hasKey(section, key) &&
            ini.readString(section, key, "") == it->second.first)
            return;
    }
    // Writes with the IniFile writer that matches the alternative, so the form of the line follows
    // the type that the key's value function returns.
    struct {
        IniFile& ini;
        const char* section;
        const char* key;
        void operator()(bool b) const { ini.writeBool(section, key, b); }
        void operator()(int i) const { ini.writeInteger(section, key, i); }
        void operator()(double d) const { ini.writeFloat(section, key, d); }
        void operator()(const std::string& s) const { ini.writeString(section, key, s); }
    } put{ini, section, key};
    std::visit(put, value);
}

namespace {
// The view and motion keys the writer and the setup reader take in the same order.
constexpr const char* kViewAndMotionKeys[] = {"max_mag",
                                              "min_mag",
                                              "star_size",
                                              "min_polygon_size",
                                              "CheckBoxSmartSpeeding",
                                              "CheckBoxSmoothing",
                                              "CheckSyncEpochMag",
                                              "EditMotionMin",
                                              "EditMotionMax",
                                              "epoch",
                                              "rotRA",
                                              "rotDEC",
                                              "vp_distance",
                                              "width_ortho",
                                              "near_ortho",
                                              "far_ortho",
                                              "angle",
                                              "scaleunit",
                                              "scale",
                                              "ComboBoxPmM",
                                              "ComboBoxAutoRAM",
                                              "ComboBoxAutoDECM",
                                              "ComboBoxAutoVpDisM"};
} // namespace

// The order here is the order the keys are written in. Without a Remembered (null), every listed
// key is written afresh.
void SettingsKeys::write(IniFile& ini, const Remembered* remembered) const {
    // Writes the given keys of one section, in the order listed.
    auto put = [&](const char* section, std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            writeKey(ini, section, key, remembered);
    };
    constexpr const char* kConste = "ConsteToolForm";
    // In full window mode the window covers the screen, so its place and size are not written. Any
    // Left, Top, Width and Height already in the file stay as they were.
    if (!form_.fullWindow_) put(kMain, {"Left", "Top", "Width", "Height"});
    put(kConste, {"Left", "Top", "Width", "Height"});
    put(kTool, {"Left", "Top"});
    put(kMain, {"FullWindow"});
    // kViewAndMotionKeys is shared with readSetupFile, so the writer and the setup reader take
    // these keys in the same order.
    for (const char* key : kViewAndMotionKeys)
        writeKey(ini, kMain, key, remembered);
    put(kTool, {"Visible"});
    put(kConste, {"Visible"});
    put(kTool, {"OnTop"});
    put(kConste, {"OnTop"});
    put(kMain, {"HipparcosShowAnyRadialVelocity", "HipparcosShowAnyParallaxError",
                "HipparcosShowZeroParallax", "HipparcosConsteVisible", "HipparcosStarNameVisible",
                "HipparcosConsteNameVisible", "HipparcosSyncEpochConste", "HipparcosScaleShow",
                "WindowStatusBar", "click_mode", "magnitude", "projection"});
    put(kTool, {"AutoConsteFile", "AutoStarNameFile"});
    put(kMain, {"LiveShowTitle"});
    put(kTool, {"PointBitmap", "StarPolygon", "PolygonSize", "PolygonResolution", "vis_default_max_mag",
                "vis_default_size", "abs_default_max_mag", "abs_default_size", "hip_default_max_mag",
                "hip_default_size"});
    put(kMain, {"MainMenu", "Stereo", "StereoSeparation", "line_distance_unit", "grid_number", "grid_step",
                "grid_star_height", "draw_grid", "draw_grid_star_line", "show_open_cluster",
                "show_open_cluster_name"});
    put(kTool, {"draw_open_cluster_as_point"});
    put(kMain, {"show_galaxies", "show_galaxy_names", "show_super_galactic_axis", "show_hipparcos_stars",
                "show_grid_star_only", "draw_our_galaxy", "draw_galaxy_surface", "draw_galaxy_axis",
                "color_emphasis"});
    put(kTool, {"MotionMode", "RelAutoCalc", "rel_acceleration", "rel_flight_time", "rel_speed_max",
                "rel_time_shortening", "FixVpDistanceZero", "display_gamma", "min_bwmag", "ColorSizeSetting",
                "pointsize_max", "display_refsize", "takeoff_sw"});
    put(kMain, {"draw_star_names"});
    put(kTool, {"cubic3D_separation", "cubic3D_distance", "EditFrameRate", "EditSaveAnimationStartFrame",
                "EditSaveAnimationEndFrame", "RadioGroupFileType", "ComboBoxDomeCubicName",
                "CheckBoxSelectStarColor"});
    put(kMain, {"hipp_conste_offset", "hipp_display_gamma"});
    // The star window's files page sets the F1 program; without this the choice would be lost.
    put(kMain, {"ExecFilePathHIP"});
    put(kTool,
        {"CheckBoxDomeFisheye", "CheckBoxDomeFisheyeFaces", "fisheye_size", "fisheye_field", "fisheye_tilt"});
}

// ---- the readers ----

// Reads keys in the order given, remembering what each took from the file.
class SettingsKeys::Reading {
public:
    // Holds references only, so it must not outlive the SettingsKeys, the IniFile or the
    // Remembered it is given. Each reader keeps it as a local.
    Reading(SettingsKeys& keys, const IniFile& ini, Reader reader, Remembered& remembered)
        : keys_(keys), ini_(ini), reader_(reader), remembered_(remembered) {}
    // Reads the named keys of one section in the order listed.
    void operator()(const char* section, std::initializer_list<const char*> names) const {
        for (const char* name : names)
            one(section, name);
    }
    // The same as operator() for a fixed array. N is deduced from the array, so kOverlaySwitches
    // and kViewAndMotionKeys can be passed directly.
    template <size_t N> void all(const char* section, const char* const (&names)[N]) const {
        for (const char* name : names)
            one(section, name);
    }
    // The read function gets the reader kind, so one key can behave differently for each window.
    // The key is remembered only after its read has run, so the recorded program value is the one
    // the read produced.
    void one(const char* section, const char* name) const {
        const Key& key = keys_.keys_.at(keyId(section, name));
        if (key.read) key.read(ini_, reader_); // keys only written have no reader
        remember(section, name);
    }
    // Records only keys present in the file, and a missing key leaves any earlier entry unchanged.
    // The file's raw text is paired with the text of the program's current value; writeKey later
    // compares both halves.
    void remember(const char* section, const char* name) const {
        const std::string id = keyId(section, name);
        if (ini_.hasKey(section, name))
            remembered_[id] = {ini_.readString(section, name, ""), text(keys_.keys_.at(id).value())};
    }

private:
    SettingsKeys& keys_;
    const IniFile& ini_;
    Reader reader_;
    Remembered& remembered_;
};

namespace {
// The twelve grid, deep-sky and star switches, in the order the readers take them.
constexpr const char* kOverlaySwitches[] = {
    "draw_grid",           "draw_grid_star_line", "show_open_cluster",        "show_open_cluster_name",
    "show_galaxies",       "show_galaxy_names",   "show_super_galactic_axis", "show_hipparcos_stars",
    "show_grid_star_only", "draw_our_galaxy",     "draw_galaxy_surface",      "draw_galaxy_axis"};
} // namespace

// Reads the four geometry keys directly rather than through Reading::one, so their read functions
// never run for these keys.
void SettingsKeys::readMainGeometry(const IniFile& ini, Reader reader, Remembered& remembered) {
    TSDIAppForm& f = form_;
    // The size used on the first start. It is also passed to visiblePlacement.
    const QSize fallback(589, 530);
    // fullWindow_ is taken as it stands at this point. In this case nothing from the file is
    // applied or remembered.
    if (reader == Reader::MainWindow && f.fullWindow_) {
        // Borderless: the whole screen, whatever the file says.
        f.setGeometry(QGuiApplication::primaryScreen()->geometry());
        return;
    }
    // At start the window has no place yet: the first start's is (0, 0), 589 × 530.
    const bool start = reader == Reader::MainWindow;
    // At start the defaults are the first-start place and size. For a setup file they are the
    // window's current ones, so a missing key keeps the current value.
    const QPoint place(ini.readInteger(kMain, "Left", start ? 0 : f.x()),
                       ini.readInteger(kMain, "Top", start ? 0 : f.y()));
    const QSize size(ini.readInteger(kMain, "Width", start ? fallback.width() : f.width()),
                     ini.readInteger(kMain, "Height", start ? fallback.height() : f.height()));
    // The window gets the rectangle that visiblePlacement returns, not the raw numbers from the
    // file. It is moved first and then resized.
    const QRect r = visiblePlacement(place, size, fallback, TSDIAppForm::kMinimumSize);
    f.move(r.topLeft());
    f.resize(r.size());
    // The keys are remembered after the window has been placed, so the recorded program value is
    // taken after placement.
    Reading read(*this, ini, reader, remembered);
    for (const char* key : {"Left", "Top", "Width", "Height"})
        read.remember(kMain, key);
}

// The first step of the main window's creation. It runs before the OpenGL context is made, so full
// window and stereo are known by then.
void SettingsKeys::readMainWindowDisplay(const IniFile& ini, Remembered& remembered) {
    Reading read(*this, ini, Reader::MainWindow, remembered);
    read(kMain, {"FullWindow", "Stereo", "StereoSeparation"});
}

// The second step, which runs before the display lists are built.
void SettingsKeys::readMainWindowDrawing(const IniFile& ini, Remembered& remembered) {
    Reading read(*this, ini, Reader::MainWindow, remembered);
    read(kMain, {"hipp_displaylist_star_ratio", "hipp_conste_offset_slope", "hipp_conste_offset_limit",
                 "save_hipp_param"});
}

// The last step. readMainGeometry relies on fullWindow_, so the display step, which reads
// FullWindow, has to come before this one.
void SettingsKeys::readMainWindow(const IniFile& ini, Remembered& remembered) {
    Reading read(*this, ini, Reader::MainWindow, remembered);
    readMainGeometry(ini, Reader::MainWindow, remembered);
    read(kMain, {"MainMenu", "max_mag", "min_mag", "star_size", "HipparcosShowAnyRadialVelocity",
                 "HipparcosShowAnyParallaxError", "HipparcosShowZeroParallax", "WindowStatusBar",
                 "draw_star_names", "click_mode"});
    read(kTool, {"vis_default_max_mag", "vis_default_size", "abs_default_max_mag", "abs_default_size",
                 "hip_default_max_mag", "hip_default_size"});
    read(kMain, {"magnitude", "LiveShowTitle", "line_distance_unit", "color_emphasis", "emph_blue",
                 "emph_red", "threshold_bright", "multi_bright_green", "multi_bright_red", "threshold_dark",
                 "multi_dark_green", "multi_dark_red", "ExecFilePathHIP", "ScenarioFilePath"});
}

// OnTop is read before the place and size. placeToolWindows then applies the constellation
// window's geometry together with the other tool windows.
void SettingsKeys::readConsteWindow(const IniFile& ini, Remembered& remembered) {
    Reading read(*this, ini, Reader::ConsteWindow, remembered);
    read("ConsteToolForm", {"OnTop", "Left", "Top", "Width", "Height"});
    form_.placeToolWindows();
}

// Some keys here are also read by the main window's reader. Whichever reads last decides the
// value, because each read takes the current value as its default.
void SettingsKeys::readStarWindow(const IniFile& ini, Remembered& remembered) {
    TSDIAppForm& f = form_;
    Reading read(*this, ini, Reader::StarWindow, remembered);
    read(kTool, {"OnTop"});
    read(kMain, {"CheckBoxSmartSpeeding", "CheckBoxSmoothing", "CheckSyncEpochMag", "projection"});
    read(kTool, {"Left", "Top"});
    // The star window's height is not a saved key; it is set to 220 before the tool windows are
    // placed. The Left and Top read just above must also come before placeToolWindows.
    f.toolSettings.starWindow.height = 220;
    f.placeToolWindows();
    read(kTool, {"AutoConsteFile", "AutoStarNameFile", "PointBitmap", "StarPolygon", "PolygonSize",
                 "PolygonResolution"});
    read(kMain, {"FullWindow", "StereoSeparation", "min_polygon_size", "EditMotionMin", "EditMotionMax",
                 "grid_number", "grid_step", "grid_star_height"});
    read.all(kMain, kOverlaySwitches);
    read(kMain, {"epoch", "rotRA", "rotDEC", "vp_distance", "width_ortho", "near_ortho", "far_ortho", "angle",
                 "scaleunit", "star_size", "hipp_conste_offset"});
    read(kTool, {"display_gamma"});
    read(kMain, {"scale"});
    read(kTool, {"MotionMode", "RelAutoCalc", "rel_acceleration", "rel_flight_time", "rel_speed_max",
                 "rel_time_shortening", "FixVpDistanceZero", "display_gamma", "min_bwmag", "ColorSizeSetting",
                 "pointsize_max", "display_refsize"});
    read(kMain, {"HipparcosScaleShow"});
    read(kTool, {"takeoff_sw"});
    read(kMain, {"HipparcosConsteVisible", "HipparcosConsteNameVisible", "HipparcosSyncEpochConste"});
    read(kTool, {"draw_open_cluster_as_point", "cubic3D_separation", "cubic3D_distance", "EditFrameRate",
                 "EditSaveAnimationStartFrame", "EditSaveAnimationEndFrame", "RadioGroupFileType",
                 "ComboBoxDomeCubicName", "CheckBoxSelectStarColor"});
    read(kTool, {"CheckBoxDomeFisheye", "CheckBoxDomeFisheyeFaces", "fisheye_size", "fisheye_field",
                 "fisheye_tilt"});
    // The scale unit list ends on "自動" without running its change handling.
    f.selectScaleUnit(2);
}

// Geometry defaults come from the window's current place and size, so keys absent from a setup
// file leave things as they are. The tool windows are placed before the keys for visibility and
// staying on top are read.
void SettingsKeys::readSetupFile(const IniFile& ini, Remembered& remembered) {
    TSDIAppForm& f = form_;
    Reading read(*this, ini, Reader::SetupFile, remembered);
    readMainGeometry(ini, Reader::SetupFile, remembered);
    read("ConsteToolForm", {"Left", "Top", "Width", "Height"});
    read(kTool, {"Left", "Top"});
    f.placeToolWindows();
    read(kMain, {"MainMenu"});
    read.all(kMain, kViewAndMotionKeys);
    read(kTool, {"Visible"});
    read("ConsteToolForm", {"Visible"});
    read(kTool, {"OnTop"});
    read("ConsteToolForm", {"OnTop"});
    read(kMain, {"HipparcosShowAnyRadialVelocity", "HipparcosShowAnyParallaxError",
                 "HipparcosShowZeroParallax", "HipparcosConsteVisible", "HipparcosConsteNameVisible",
                 "HipparcosStarNameVisible", "HipparcosSyncEpochConste", "WindowStatusBar", "click_mode"});
    read(kTool, {"vis_default_max_mag", "vis_default_size", "abs_default_max_mag", "abs_default_size",
                 "hip_default_max_mag", "hip_default_size"});
    read(kMain, {"magnitude", "projection", "LiveShowTitle"});
    read(kTool, {"AutoConsteFile", "AutoStarNameFile", "PointBitmap", "StarPolygon", "PolygonSize",
                 "PolygonResolution"});
    read(kMain, {"StereoSeparation", "line_distance_unit", "grid_number", "grid_step", "grid_star_height"});
    read.all(kMain, kOverlaySwitches);
    read(kTool, {"MotionMode", "RelAutoCalc", "rel_acceleration", "rel_flight_time", "rel_speed_max",
                 "rel_time_shortening", "FixVpDistanceZero", "display_gamma", "min_bwmag", "ColorSizeSetting",
                 "pointsize_max", "display_refsize"});
    read(kMain, {"HipparcosScaleShow"});
    read(kTool, {"takeoff_sw"});
    read(kMain, {"draw_star_names"});
    read(kTool, {"cubic3D_separation", "cubic3D_distance", "EditFrameRate", "EditSaveAnimationStartFrame",
                 "EditSaveAnimationEndFrame", "RadioGroupFileType", "ComboBoxDomeCubicName",
                 "CheckBoxSelectStarColor"});
    read(kMain, {"hipp_conste_offset", "hipp_conste_offset_slope", "hipp_conste_offset_limit"});
    read(kTool, {"display_gamma"});
    read(kTool, {"CheckBoxDomeFisheye", "CheckBoxDomeFisheyeFaces", "fisheye_size", "fisheye_field",
                 "fisheye_tilt"});
    // The automatic motions stop.
    HippUI& e = *f.engine_;
    // This is the last step, so these four end at zero whatever the keys read above set.
    e.autoPm = e.autoRA = e.autoDEC = e.autoVpDis = 0;
}
