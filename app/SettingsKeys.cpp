// SPDX-License-Identifier: GPL-3.0-or-later
// The settings keys: what each one holds, and what a reader does with the value it finds. The
// order in which the writer and the readers take them is in SettingsOrder.cpp.
#include "SettingsKeys.h"

#include "DataFolder.h"
#include "FisheyeMapping.h"
#include "ScaleBar.h"
#include "TSDIAppForm.h"

#include <QAction>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {
// The two sections most keys live in; ConsteToolForm is named where its window is added.
constexpr const char* kMain = "MainForm";
constexpr const char* kTool = "HippToolForm";
} // namespace

// Builds the map key for a section and key: ("MainForm", "epoch") gives "MainForm/epoch". So the
// same key name in two sections makes two entries, as Left and Top do for the main and tool
// windows.
std::string SettingsKeys::keyId(const char* section, const char* key) {
    return std::string(section) + "/" + key;
}

namespace {

// The leading decimal number of a field's text, as the window's edit fields read it: blanks
// before it are skipped, anything after it is ignored, and text without one gives 0.
double leadingNumber(const std::string& text) {
    // Only spaces and tabs are skipped, and one leading plus, since from_chars takes neither. "
    // +2.5 ly" gives 2.5; "ly", "inf" and "1e999", which is out of range, all give 0; "-3" gives
    // -3.
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    if (p < end && *p == '+') ++p;
    double v = 0;
    const auto [stop, error] = std::from_chars(p, end, v);
    return error == std::errc() && std::isfinite(v) ? v : 0;
}

// Checks of the values readers take, as the star window's fields check what is typed. Each
// returns whether the value is used, and may change it to the nearest usable one.
bool anyFinite(double&) {
    // The default check of addReal. Non-finite values are refused there before this runs, so every
    // value that reaches it passes unchanged.
    return true;
}
auto clampTo(double lo, double hi) {
    // Never refuses: a value outside the range is moved to the nearer bound, so clampTo(0, 10)
    // turns 12 into 10.
    return [lo, hi](double& v) {
        v = std::clamp(v, lo, hi);
        return true;
    };
}
auto above(double lo) {
    // Refuses rather than corrects: a value at or below lo leaves the target as it was.
    return [lo](double& v) { return v > lo; };
}
auto absoluteAtMost(double hi) {
    // Drops the sign, then caps: -5 becomes 5, and -1e39 becomes hi.
    return [hi](double& v) {
        v = std::min(std::fabs(v), hi);
        return true;
    };
}

} // namespace

// Each group registers its keys under keyId. Registering the same section and key again replaces
// the earlier entry, so a later group would win over an earlier one.
SettingsKeys::SettingsKeys(TSDIAppForm& form) : form_(form) {
    addMainWindowKeys();
    addViewKeys();
    addStarDrawingKeys();
    addOverlayKeys();
    addToolWindowKeys();
    addFlightKeys();
    addFileKeys();
}

// ---- kinds of keys ----

void SettingsKeys::add(const char* section, const char* key, std::function<Value()> value,
                       std::function<void(const IniFile&, Reader)> read) {
    // value gives what the writer stores. read, when not null, takes the value back from a file
    // for the given reader; a null read makes a key the writer stores but no reader takes.
    keys_[keyId(section, key)] = Key{std::move(value), std::move(read)};
}

template <class Flag> void SettingsKeys::addFlag(const char* section, const char* key, Flag& flag) {
    // Any nonzero flag is written as true. The current flag is the fallback, so a missing key
    // leaves it as it is, and reading stores it through a bool.
    add(
        section, key, [&flag] { return Value(flag != 0); },
        [&flag, section, key](const IniFile& ini, Reader) { flag = ini.readBool(section, key, flag != 0); });
}

template <class Real>
void SettingsKeys::addReal(const char* section, const char* key, Real& target,
                           std::function<bool(double&)> accept) {
    // Without a check of its own, a real key takes any finite value that fits the target.
    if (!accept) accept = anyFinite;
    add(
        section, key, [&target] { return Value(double(target)); },
        [&target, accept, section, key](const IniFile& ini, Reader) {
            // The current value is the fallback, so a missing key gives the current value back.
            double v = ini.readFloat(section, key, double(target));
            // Single-precision targets take only what they can hold.
            constexpr double largest = double(std::numeric_limits<Real>::max());
            // Finiteness and size are checked before accept runs, so the checks see only values
            // the target can hold. accept may still move v, as clampTo does, before it is stored.
            if (std::isfinite(v) && std::fabs(v) <= largest && accept(v)) target = Real(v);
        });
}

void SettingsKeys::addText(const char* section, const char* key, std::string& target) {
    add(
        section, key, [&target] { return Value(target); },
        [&target, section, key](const IniFile& ini, Reader) {
            // A missing key keeps the current text.
            target = ini.readString(section, key, target);
        });
}

void SettingsKeys::addMirror(const char* section, const char* key, const char* action,
                             std::function<void()> command) {
    // Ties a key to a checkable action: the check mark is written. On reading, the command runs
    // once, and only when the file asks for the other state than the mark shows. A missing key
    // reads as the current mark and runs nothing.
    TSDIAppForm& f = form_;
    add(
        section, key, [&f, action] { return Value(f.action(action)->isChecked()); },
        [&f, section, key, action, command](const IniFile& ini, Reader) {
            const bool checked = f.action(action)->isChecked();
            if (ini.readBool(section, key, checked) != checked) command();
        });
}

// ---- the keys ----

void SettingsKeys::addMainWindowKeys() {
    TSDIAppForm& f = form_;
    HippUI& e = *f.engine_;
    // Place and size: the writer writes them only while the window has a border.
    add(
        kMain, "Left", [&f] { return Value(f.x()); }, nullptr);
    add(
        kMain, "Top", [&f] { return Value(f.y()); }, nullptr);
    add(
        kMain, "Width", [&f] { return Value(f.width()); }, nullptr);
    add(
        kMain, "Height", [&f] { return Value(f.height()); }, nullptr);
    // Full window and stereo take effect at the next start; the star window's boxes hold
    // what the next start asks for.
    add(
        kMain, "FullWindow", [&f] { return Value(f.toolSettings.fullWindowBox); },
        [&f](const IniFile& ini, Reader reader) {
            // The main-window reader falls back to false and also sets fullWindow_, the mode this
            // start uses. Other readers fall back to the box and change only the box, so the mode
            // waits for the next start.
            const bool on = ini.readBool(kMain, "FullWindow",
                                         reader == Reader::MainWindow ? false : f.toolSettings.fullWindowBox);
            if (reader == Reader::MainWindow) f.fullWindow_ = on;
            f.toolSettings.fullWindowBox = on;
        });
    add(
        kMain, "Stereo", [&f] { return Value(f.toolSettings.stereoBox); },
        [&f](const IniFile& ini, Reader) {
            // Falls back to false for every reader, not to the current box, so a file without the
            // key switches stereo off.
            f.toolSettings.stereoBox = ini.readBool(kMain, "Stereo", false);
            f.stereoOn = f.toolSettings.stereoBox;
        });
    add(
        kMain, "StereoSeparation", [&f] { return Value(double(f.stereoSeparationSetting)); },
        [&f, &e](const IniFile& ini, Reader reader) {
            // The star window's separation track bar shows the setting; it has nothing of its
            // own to read. Opening a setup file gives 0.0001 where the key is missing.
            if (reader == Reader::StarWindow) return;
            // The star-window reader returned above; a setup file falls back to 0.0001, the main
            // window to the current setting.
            const double fallback = reader == Reader::SetupFile ? 0.0001 : double(f.stereoSeparationSetting);
            double v = ini.readFloat(kMain, "StereoSeparation", fallback);
            // Anything non-finite or outside 0 to 1, such as 1.5, is replaced by the fallback.
            if (!(std::isfinite(v) && v >= 0 && v <= 1)) v = fallback;
            f.stereoSeparationSetting = float(v);
            // Opening keeps which eye sees which image.
            const double setting = f.stereoSeparationSetting;
            // Keeps the sign only when a setup file is read and the engine's separation is
            // negative. A setting of 0.05 with an engine value of -0.02 gives -0.05; every other
            // case gives 0.05.
            e.stereoSeparation = reader == Reader::SetupFile && e.stereoSeparation < 0 ? -setting : setting;
        });
    add(
        kMain, "MainMenu",
        [&f] {
            // The next start is full screen without a menu when the window is to lose its border.
            const bool border = !f.fullWindow_, box = f.toolSettings.fullWindowBox;
            const bool shown = f.action("WindowShowMenu")->isChecked();
            // Box checked with the window still bordered writes false. Exactly one of the box
            // being checked and the window being bordered writes the menu's current mark. Box
            // unchecked with the window already borderless writes true.
            return Value((box && border) ? false : (box || border) ? shown : true);
        },
        [&f](const IniFile& ini, Reader) {
            const bool shown = f.action("WindowShowMenu")->isChecked();
            // The menu command runs only when the file's value differs from the current mark.
            if (ini.readBool(kMain, "MainMenu", shown) != shown) f.WindowShowMenuExecute();
        });
    addMirror(kMain, "WindowStatusBar", "WindowStatusBar", [&f] { f.WindowStatusBarExecute(); });
    add(
        kMain, "click_mode", [&f] { return Value(int(f.clickMode)); },
        [&f](const IniFile& ini, Reader) {
            // Stored as read; only the three modes run their commands.
            const int mode = ini.readInteger(kMain, "click_mode", f.clickMode);
            f.clickMode = uint8_t(mode);
            if (mode >= 0 && mode <= 2) f.selectClickMode(mode);
        });
    add(
        kMain, "magnitude", [&e] { return Value(int(e.magnitude)); },
        [&f, &e](const IniFile& ini, Reader) {
            const int mode = ini.readInteger(kMain, "magnitude", e.magnitude);
            // Only 0 to 2 are applied, through selectMagnitudeMode; any other value is ignored.
            if (mode >= 0 && mode <= 2) f.selectMagnitudeMode(mode);
        });
    // The magnitude presets start at their table values; the start-up commands before they
    // are read see zeros.
    static constexpr const char* presetKeys[6] = {"vis_default_max_mag", "vis_default_size",
                                                  "abs_default_max_mag", "abs_default_size",
                                                  "hip_default_max_mag", "hip_default_size"};
    // In step with presetKeys: entry k of each table belongs to preset k.
    static constexpr float presetDefaults[6] = {7.5f, 8.0f, -2.0f, 1.0f, 7.5f, 8.0f};
    for (int k = 0; k < 6; ++k) {
        float& preset = f.magnitudePresets[k];
        add(
            kTool, presetKeys[k], [&preset] { return Value(double(preset)); },
            [&preset, k](const IniFile& ini, Reader reader) {
                // The main-window reader falls back to the table values, other readers to the
                // preset's present value.
                const double fallback = reader == Reader::MainWindow ? presetDefaults[k] : preset;
                const double v = ini.readFloat(kTool, presetKeys[k], fallback);
                // A non-finite value, or one of 1e6 or more in size, gives the fallback.
                preset = float(std::isfinite(v) && std::fabs(v) < 1e6 ? v : fallback);
            });
    }
    addText(kMain, "LiveShowTitle", f.LiveShowTitle);
    // Replaces the reader addText installed: a setup file without the key gives a single space
    // instead of keeping the current title. Other readers keep the current title.
    keys_[keyId(kMain, "LiveShowTitle")].read = [&f](const IniFile& ini, Reader reader) {
        f.LiveShowTitle =
            ini.readString(kMain, "LiveShowTitle", reader == Reader::SetupFile ? " " : f.LiveShowTitle);
    };
    // Stores the flag as 0 or 1; the two paths below are plain texts with the current one as
    // fallback.
    addFlag(kMain, "save_hipp_param", f.save_hipp_param);
    addText(kMain, "ExecFilePathHIP", f.ExecFilePathHIP);
    addText(kMain, "ScenarioFilePath", f.ScenarioFilePath);
}

void SettingsKeys::addViewKeys() {
    TSDIAppForm& f = form_;
    HippUI& e = *f.engine_;
    add(
        kMain, "epoch", [&e] { return Value(double(e.epoch)); },
        [&e](const IniFile& ini, Reader) {
            // Clamped to ±1e38 so the float conversion stays finite. A NaN passes the clamp and is
            // then refused by isfinite.
            const double v = std::clamp(ini.readFloat(kMain, "epoch", e.epoch), -1e38, 1e38);
            // setEpoch runs only when the float value differs, so an unchanged epoch runs no
            // setter.
            if (std::isfinite(v) && float(v) != e.epoch) e.setEpoch(float(v));
        });
    addReal(kMain, "rotRA", e.rotRA);
    addReal(kMain, "rotDEC", e.rotDEC);
    // Values above 1e38 in size that the target can still hold are pulled to ±1e38. Larger ones
    // are skipped by addReal before the clamp.
    addReal(kMain, "vp_distance", e.vp_distance, clampTo(-1e38, 1e38));
    addReal(kMain, "width_ortho", e.width_ortho, clampTo(-1e38, 1e38));
    addReal(kMain, "near_ortho", e.near_ortho, clampTo(-1e38, 1e38));
    addReal(kMain, "far_ortho", e.far_ortho, clampTo(-1e38, 1e38));
    // A perspective projection needs a field of view between 0 and 180 degrees.
    addReal(kMain, "angle", e.angle, [](double& v) { return v > 0 && v < 180; });
    add(
        kMain, "projection", [&e] { return Value(int(e.projection)); },
        [&f, &e](const IniFile& ini, Reader) {
            // Only 0 and 1 run a projection command; any other value changes nothing.
            const int mode = ini.readInteger(kMain, "projection", e.projection);
            if (mode == 0) f.HipparcosPerspectiveModeExecute();
            if (mode == 1) f.HipparcosMapModeExecute();
        });
    addMirror(kMain, "HipparcosScaleShow", "HipparcosScaleShow", [&f] { f.HipparcosScaleShowExecute(); });
    // The scale unit list: 0 parsecs, 1 light years, 2 automatic; its change handling.
    add(
        kMain, "scaleunit", [&f] { return Value(double(f.toolSettings.scaleunit)); },
        [&f](const IniFile& ini, Reader) {
            // Selecting runs the list's change handling, so a missing key selects nothing.
            const double v = ini.readFloat(kMain, "scaleunit", -1);
            if (!(v >= 0 && v < 3)) return;
            f.selectScaleUnit(int(v));
            // With the automatic unit, the length is worked out again after selecting it.
            if (f.scaleUnitAutomatic) f.autoScaleLength();
        });
    // The scale field: parsecs, or light years with either other unit.
    add(
        kMain, "scale", [&f] { return Value(f.scaleText); },
        [&f](const IniFile& ini, Reader) {
            // Without the key, neither the text nor the length changes.
            if (!ini.hasKey(kMain, "scale")) return;
            f.scaleText = f.toolSettings.scale = ini.readString(kMain, "scale", f.scaleText);
            // Negative or unreadable text gives 0. "12.5 pc" gives 12.5, which
            // scaleLengthFromField takes as light years whenever the unit in toolSettings is not
            // 0, as it stands when this key is read.
            const double length = std::clamp(leadingNumber(f.scaleText), 0.0, 1e38);
            f.scaleLength = scalebar::scaleLengthFromField(length, f.toolSettings.scaleunit != 0);
        });
    // The automatic-motion units: the number their text begins with.
    const struct {
        const char* key;
        std::string& text;
        float& unit;
    } units[] = {{"ComboBoxPmM", f.toolSettings.ComboBoxPmM, e.autoPmUnit},
                 {"ComboBoxAutoRAM", f.toolSettings.ComboBoxAutoRAM, e.autoRAUnit},
                 {"ComboBoxAutoDECM", f.toolSettings.ComboBoxAutoDECM, e.autoDECUnit},
                 {"ComboBoxAutoVpDisM", f.toolSettings.ComboBoxAutoVpDisM, e.autoVpDisUnit}};
    for (const auto& u : units) {
        std::string& text = u.text;
        float& unit = u.unit;
        // key is copied because u refers into units, which ends with this function while the
        // lambdas live on.
        const char* key = u.key;
        add(
            kMain, key, [&text] { return Value(text); },
            [&text, &unit, key](const IniFile& ini, Reader) {
                text = ini.readString(kMain, key, text);
                // The text is kept whole, and the unit takes its leading number: "10 years" gives
                // 10, and "years" gives 0.
                unit = float(std::clamp(leadingNumber(text), -1e38, 1e38));
            });
    }
}

void SettingsKeys::addStarDrawingKeys() {
    TSDIAppForm& f = form_;
    HippUI& e = *f.engine_;
    // Magnitudes are clamped to ±100, and the star size to 0 to 100, rather than refused.
    addReal(kMain, "max_mag", e.max_mag, clampTo(-100, 100));
    addReal(kMain, "min_mag", e.min_mag, clampTo(-100, 100));
    addReal(kMain, "star_size", e.star_size, clampTo(0, 100));
    // A negative size becomes 0; larger sizes are kept.
    addReal(kMain, "min_polygon_size", e.min_polygon_size, [](double& v) {
        v = std::max(v, 0.0);
        return true;
    });
    add(
        kMain, "CheckBoxSmoothing", [&e] { return Value(e.smoothing != 0); },
        [&e](const IniFile& ini, Reader) {
            // Smoothing and blending are set together from the one key, and only smoothing is
            // written.
            e.smoothing = e.blending = ini.readBool(kMain, "CheckBoxSmoothing", e.smoothing != 0);
        });
    addFlag(kMain, "CheckSyncEpochMag", e.syncEpochMag);
    // The star filters and star names: commands with a twin box in the star window.
    addMirror(kMain, "HipparcosShowAnyRadialVelocity", "HipparcosShowAnyRadialVelocity",
              [&f] { f.HipparcosShowAnyRadialVelocityExecute(); });
    addMirror(kMain, "HipparcosShowAnyParallaxError", "HipparcosShowAnyParallaxError",
              [&f] { f.HipparcosShowAnyParallaxErrorExecute(); });
    addMirror(kMain, "HipparcosShowZeroParallax", "HipparcosShowZeroParallax",
              [&f] { f.HipparcosShowZeroParallaxExecute(); });
    addMirror(kMain, "HipparcosStarNameVisible", "HipparcosStarNameVisible",
              [&f] { f.HipparcosStarNameVisibleExecute(); });
    add(
        kMain, "draw_star_names", [&e] { return Value(e.draw_star_names != 0); },
        [&f, &e](const IniFile& ini, Reader) {
            // Sets the flag and the menu's check mark together without running the command, unlike
            // the mirror for the same action above, which runs it.
            e.draw_star_names = ini.readBool(kMain, "draw_star_names", e.draw_star_names != 0);
            f.action("HipparcosStarNameVisible")->setChecked(e.draw_star_names);
        });
    addFlag(kTool, "PointBitmap", e.PointBitmap);
    add(
        kTool, "StarPolygon", [&e] { return Value(e.StarPolygon != 0); },
        [&e](const IniFile& ini, Reader reader) {
            // The star window's polygon box starts checked.
            e.StarPolygon = ini.readBool(kTool, "StarPolygon", reader == Reader::StarWindow || e.StarPolygon);
        });
    add(
        kTool, "PolygonSize", [&e] { return Value(e.PolygonSize); },
        [&e](const IniFile& ini, Reader) {
            // The size is clamped to -4 to 6.
            e.PolygonSize = std::clamp(ini.readInteger(kTool, "PolygonSize", e.PolygonSize), -4, 6);
        });
    add(
        kTool, "PolygonResolution", [&e] { return Value(e.PolygonResolution); },
        [&e](const IniFile& ini, Reader) {
            // The open clusters' spheres follow the position.
            e.setPolygonResolution(
                std::clamp(ini.readInteger(kTool, "PolygonResolution", e.PolygonResolution), 0, 3));
        });
    addReal(kTool, "display_gamma", e.display_gamma, above(0));
    // Refused outside the open range -25 to 25, keeping the old value.
    addReal(kTool, "min_bwmag", e.min_bwmag, [](double& v) { return v > -25 && v < 25; });
    add(
        kTool, "ColorSizeSetting",
        [&e] {
            // Model 2 writes 0, model 1 writes 1, and anything else writes 2.
            return Value(e.ColorSizeSetting == 2 ? 0 : e.ColorSizeSetting == 1 ? 1 : 2);
        },
        [&e](const IniFile& ini, Reader) {
            // List positions visual, photographic, old type are models 2, 1, 0.
            const int current = e.ColorSizeSetting == 2 ? 0 : e.ColorSizeSetting == 1 ? 1 : 2;
            const int position = ini.readInteger(kTool, "ColorSizeSetting", current);
            // Position 0 gives model 2, and position 2 gives model 0. Positions outside 0 to 2 are
            // ignored.
            if (position >= 0 && position <= 2) e.ColorSizeSetting = uint8_t(2 - position);
        });
    addReal(kTool, "pointsize_max", e.pointsize_max, above(1));
    addReal(kTool, "display_refsize", e.display_refsize, above(0));
    addFlag(kMain, "color_emphasis", e.color_emphasis);
    // These take any finite value that fits, through the default check.
    for (auto [key, target] : {std::pair<const char*, float*>{"emph_blue", &e.emph_blue},
                               {"emph_red", &e.emph_red},
                               {"threshold_bright", &e.threshold_bright},
                               {"multi_bright_green", &e.multi_bright_green},
                               {"multi_bright_red", &e.multi_bright_red},
                               {"threshold_dark", &e.threshold_dark},
                               {"multi_dark_green", &e.multi_dark_green},
                               {"multi_dark_red", &e.multi_dark_red}})
        addReal(kMain, key, *target);
    addFlag(kTool, "CheckBoxSelectStarColor", e.CheckBoxSelectStarColor);
    // The star discs' halo-to-core ratio; read before the display lists are built.
    add(
        kMain, "hipp_displaylist_star_ratio", [&e] { return Value(double(e.hipp_displaylist_star_ratio)); },
        [&e](const IniFile& ini, Reader) {
            // Falls back to 3.0 whatever the current ratio is, and refuses values at or below 0 or
            // from 1e6 up.
            const double v = ini.readFloat(kMain, "hipp_displaylist_star_ratio", 3.0);
            e.hipp_displaylist_star_ratio = float(std::isfinite(v) && v > 0 && v < 1e6 ? v : 3.0);
        });
    // Write-only: display_gamma is stored a second time under this name, while the tool section's
    // display_gamma key reads it back.
    add(
        kMain, "hipp_display_gamma", [&e] { return Value(double(e.display_gamma)); }, nullptr);
}

void SettingsKeys::addOverlayKeys() {
    TSDIAppForm& f = form_;
    HippUI& e = *f.engine_;
    add(
        kMain, "grid_number", [&e] { return Value(e.grid_number); },
        [&e](const IniFile& ini, Reader) {
            // A grid of more lines than the program can draw in a frame is drawn at its largest.
            const long long n = std::llabs((long long)ini.readInteger(kMain, "grid_number", e.grid_number));
            e.grid_number = int(std::min<long long>(n, kGridNumberAtMost));
        });
    // Negative steps and heights are stored as their size, capped at 1e38.
    addReal(kMain, "grid_step", e.grid_step, absoluteAtMost(1e38));
    addReal(kMain, "grid_star_height", e.grid_star_height, absoluteAtMost(1e38));
    addFlag(kMain, "draw_grid", e.draw_grid);
    addFlag(kMain, "draw_grid_star_line", e.draw_grid_star_line);
    addFlag(kMain, "show_grid_star_only", e.show_grid_star_only);
    addFlag(kMain, "show_open_cluster", e.show_open_cluster);
    addFlag(kMain, "show_open_cluster_name", e.show_open_cluster_name);
    addFlag(kTool, "draw_open_cluster_as_point", e.draw_open_cluster_as_point);
    addFlag(kMain, "show_galaxies", e.show_galaxies);
    addFlag(kMain, "show_galaxy_names", e.show_galaxy_names);
    addFlag(kMain, "show_super_galactic_axis", e.show_super_galactic_axis);
    addFlag(kMain, "show_hipparcos_stars", e.show_hipparcos_stars);
    addFlag(kMain, "draw_our_galaxy", e.draw_our_galaxy);
    addFlag(kMain, "draw_galaxy_surface", e.galaxies.draw_galaxy_surface);
    addFlag(kMain, "draw_galaxy_axis", e.draw_galaxy_axis);
    // Constellation lines and names.
    addMirror(kMain, "HipparcosConsteVisible", "HipparcosConsteVisible",
              [&f] { f.HipparcosConsteVisibleExecute(); });
    addMirror(kMain, "HipparcosConsteNameVisible", "HipparcosConsteNameVisible",
              [&f] { f.HipparcosConsteNameVisibleExecute(); });
    addMirror(kMain, "HipparcosSyncEpochConste", "HipparcosSyncEpochConste",
              [&f] { f.HipparcosSyncEpochConsteExecute(); });
    add(
        kMain, "line_distance_unit", [&e] { return Value(int(e.line_distance_unit)); },
        [&f, &e](const IniFile& ini, Reader) {
            const int unit = ini.readInteger(kMain, "line_distance_unit", e.line_distance_unit);
            // 0 and 2 are kept, and any other value becomes 1. A missing key gives the current
            // unit, mapped the same way.
            f.selectLineDistanceUnit(unit == 0 ? 0 : unit == 2 ? 2 : 1);
        });
    // The offset is clamped to 0 to 10; its slope and limit take any finite value.
    addReal(kMain, "hipp_conste_offset", e.consteOffset, clampTo(0, 10));
    addReal(kMain, "hipp_conste_offset_slope", e.consteOffsetSlope);
    addReal(kMain, "hipp_conste_offset_limit", e.consteOffsetLimit);
}

void SettingsKeys::addToolWindowKeys() {
    TSDIAppForm& f = form_;
    // The two tool windows share one pattern: four integers of place, then a visible and an on-top
    // mirror, each with its own action and command.
    const struct {
        const char* section;
        ToolWindowPlacement& place;
        const char* visibleAction;
        const char* onTopAction;
        void (TSDIAppForm::*visibleCommand)();
        void (TSDIAppForm::*onTopCommand)();
    } windows[] = {{kTool, f.toolSettings.starWindow, "WindowHippTool", "HipparcosHippToolAlwaysTop",
                    &TSDIAppForm::WindowHippToolExecute, &TSDIAppForm::HipparcosHippToolAlwaysTopExecute},
                   {"ConsteToolForm", f.toolSettings.consteWindow, "WindowConsteTool",
                    "HipparcosConsteToolAlwaysTop", &TSDIAppForm::WindowConsteToolExecute,
                    &TSDIAppForm::HipparcosConsteToolAlwaysTopExecute}};
    for (const auto& w : windows) {
        ToolWindowPlacement& place = w.place;
        for (const auto& entry : {std::pair<const char*, int*>{"Left", &place.left},
                                  {"Top", &place.top},
                                  {"Width", &place.width},
                                  {"Height", &place.height}}) {
            // A plain variable: lambdas cannot capture structured bindings everywhere (clang 14).
            const char* key = entry.first;
            int& value = *entry.second;
            const char* section = w.section;
            add(
                section, key, [&value] { return Value(value); },
                [&value, section, key](const IniFile& ini, Reader) {
                    // Any integer is taken, with no range check.
                    value = ini.readInteger(section, key, value);
                });
        }
        // The member pointers are copied because w refers into windows, which ends with this
        // function, while the lambdas live on.
        auto visibleCommand = w.visibleCommand;
        auto onTopCommand = w.onTopCommand;
        addMirror(w.section, "Visible", w.visibleAction, [&f, visibleCommand] { (f.*visibleCommand)(); });
        addMirror(w.section, "OnTop", w.onTopAction, [&f, onTopCommand] { (f.*onTopCommand)(); });
    }
    addText(kTool, "EditFrameRate", f.toolSettings.EditFrameRate);
    addText(kTool, "EditSaveAnimationStartFrame", f.toolSettings.EditSaveAnimationStartFrame);
    addText(kTool, "EditSaveAnimationEndFrame", f.toolSettings.EditSaveAnimationEndFrame);
    for (auto [key, target, count] :
         {std::tuple<const char*, int*, int>{"RadioGroupFileType", &f.toolSettings.RadioGroupFileType, 5},
          {"ComboBoxDomeCubicName", &f.toolSettings.ComboBoxDomeCubicName, 3}}) {
        int& item = *target;
        const int items = count;
        const char* name = key;
        add(
            kTool, name, [&item] { return Value(item); },
            [&item, items, name](const IniFile& ini, Reader) {
                // Only 0 to items − 1 are taken: 0 to 4 for the file type, 0 to 2 for the cube
                // naming. Other values leave the item.
                const int v = ini.readInteger(kTool, name, item);
                if (v >= 0 && v < items) item = v;
            });
    }
    // The dome stereo pair: eye separation and convergence distance.
    const auto atLeastTiny = [](double& v) {
        // Anything below 0.0001, zero and negatives included, is raised to 0.0001.
        v = std::max(v, 0.0001);
        return true;
    };
    addReal(kTool, "cubic3D_separation", f.cubic3DSeparation, atLeastTiny);
    addReal(kTool, "cubic3D_distance", f.cubic3DDistance, atLeastTiny);
    // Dome masters: the choice, the faces beside them, and the master's size, field and tilt.
    addFlag(kTool, "CheckBoxDomeFisheye", f.toolSettings.domeFisheye);
    addFlag(kTool, "CheckBoxDomeFisheyeFaces", f.toolSettings.domeFisheyeFaces);
    int& size = f.toolSettings.fisheyeSize;
    add(
        kTool, "fisheye_size", [&size] { return Value(size); },
        [&size](const IniFile& ini, Reader) {
            // The size is clamped, then & ~1 clears the low bit so it is even: an odd 2049 becomes
            // 2048.
            size = std::clamp(ini.readInteger(kTool, "fisheye_size", size), fisheye::kMinSize,
                              fisheye::kMaxSize) &
                   ~1;
        });
    // Field and tilt use the same fisheye bounds as --field and --tilt on the command line,
    // clamped here instead of refused.
    addReal(kTool, "fisheye_field", f.toolSettings.fisheyeField,
            clampTo(fisheye::kMinField, fisheye::kMaxField));
    addReal(kTool, "fisheye_tilt", f.toolSettings.fisheyeTilt, clampTo(fisheye::kMinTilt, fisheye::kMaxTilt));
}

void SettingsKeys::addFlightKeys() {
    TSDIAppForm& f = form_;
    HippUI& e = *f.engine_;
    add(
        kMain, "CheckBoxSmartSpeeding", [&e] { return Value(e.CheckBoxSmartSpeeding); },
        [&e](const IniFile& ini, Reader) {
            // The value goes through the setter rather than being stored directly.
            e.setSmartSpeeding(ini.readBool(kMain, "CheckBoxSmartSpeeding", e.CheckBoxSmartSpeeding));
        });
    // The linear-distance fields keep their text; the engine takes the numbers it can use.
    add(
        kMain, "EditMotionMin", [&f] { return Value(f.toolSettings.EditMotionMin); },
        [&f, &e](const IniFile& ini, Reader) {
            f.toolSettings.EditMotionMin =
                ini.readString(kMain, "EditMotionMin", f.toolSettings.EditMotionMin);
            // The text is kept as read. The engine gets its leading number, capped at 1e38: "abc"
            // gives 0.
            e.setMotionMin(float(std::min(leadingNumber(f.toolSettings.EditMotionMin), 1e38)));
        });
    add(
        kMain, "EditMotionMax", [&f] { return Value(f.toolSettings.EditMotionMax); },
        [&f, &e](const IniFile& ini, Reader) {
            f.toolSettings.EditMotionMax =
                ini.readString(kMain, "EditMotionMax", f.toolSettings.EditMotionMax);
            e.setMotionMax(float(std::min(leadingNumber(f.toolSettings.EditMotionMax), 1e38)));
        });
    add(
        kTool, "MotionMode", [&e] { return Value(int(e.relativisticMode)); },
        [&e](const IniFile& ini, Reader) {
            const int mode = ini.readInteger(kTool, "MotionMode", e.relativisticMode);
            // Only 0 and 1 are taken; any other value leaves the mode.
            if (mode == 0 || mode == 1) e.relativisticMode = uint8_t(mode);
        });
    add(
        kTool, "RelAutoCalc", [&e] { return Value(int(e.RelAutoCalc)); },
        [&e](const IniFile& ini, Reader reader) {
            // The star window's list starts on its second item, the time factor.
            const int item =
                ini.readInteger(kTool, "RelAutoCalc", reader == Reader::StarWindow ? 1 : e.RelAutoCalc);
            // Only 0 and 1 are taken, so the star window's fallback of 1 applies when the key is
            // missing.
            if (item == 0 || item == 1) e.RelAutoCalc = uint8_t(item);
        });
    // The relativistic fields: each setter takes only what its field accepts.
    add(
        kTool, "rel_acceleration", [&e] { return Value(double(e.rel_acceleration)); },
        [&e](const IniFile& ini, Reader) {
            const double v = ini.readFloat(kTool, "rel_acceleration", e.rel_acceleration);
            // Non-finite values and values of 1e38 and up never reach the setter.
            if (std::isfinite(v) && v < 1e38) e.setRelAcceleration(float(v));
        });
    add(
        kTool, "rel_flight_time", [&e] { return Value(double(e.rel_flight_time)); },
        [&e](const IniFile& ini, Reader) {
            const double v = ini.readFloat(kTool, "rel_flight_time", e.rel_flight_time);
            if (std::isfinite(v) && v < 1e38) e.setRelFlightTime(float(v));
        });
    add(
        kTool, "rel_speed_max", [&e] { return Value(double(e.rel_speed_max)); },
        [&e](const IniFile& ini, Reader) {
            const double v = ini.readFloat(kTool, "rel_speed_max", double(e.rel_speed_max));
            // Passed as a double, with only non-finite values refused here.
            if (std::isfinite(v)) e.setRelSpeedMax(v);
        });
    add(
        kTool, "rel_time_shortening", [&e] { return Value(double(e.rel_time_shortening)); },
        [&e](const IniFile& ini, Reader) {
            const double v = ini.readFloat(kTool, "rel_time_shortening", double(e.rel_time_shortening));
            // Like the maximum speed: any finite value goes to the setter.
            if (std::isfinite(v)) e.setRelTimeShortening(v);
        });
    addFlag(kTool, "FixVpDistanceZero", e.FixVpDistanceZero);
    addFlag(kTool, "takeoff_sw", e.takeoff_sw);
}

void SettingsKeys::addFileKeys() {
    TSDIAppForm& f = form_;
    // The files loaded automatically: at start the default files of the data folder, when a
    // setup file is opened the default names alone.
    const struct {
        const char* key;
        const char* defaultName;
        std::string& path;
        void (TSDIAppForm::*load)(const std::string&);
    } files[] = {{"AutoConsteFile", "default.avl", f.toolSettings.AutoConsteFile,
                  &TSDIAppForm::loadAutomaticConsteFile},
                 {"AutoStarNameFile", "default.avn", f.toolSettings.AutoStarNameFile,
                  &TSDIAppForm::loadAutomaticStarNameFile}};
    for (const auto& file : files) {
        std::string& path = file.path;
        const char* key = file.key;
        const char* defaultName = file.defaultName;
        // The member pointer is copied because file refers into files, which ends with this
        // function, while the lambda lives on.
        auto load = file.load;
        add(
            kTool, key, [&path] { return Value(path); },
            [&f, key, defaultName, load](const IniFile& ini, Reader reader) {
                // Setup files fall back to the bare default name, other readers to that name
                // inside the data folder. The load command runs with whatever path results, even
                // one equal to the current path.
                const std::string fallback = reader == Reader::SetupFile
                                                 ? std::string(defaultName)
                                                 : (catalog::dataFolder() / defaultName).string();
                (f.*load)(ini.readString(kTool, key, fallback));
            });
    }
}
