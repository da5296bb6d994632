// Settings of the star map kept in the settings file: what the star window's controls
// carry into the engine at start, and the writer run when the main window closes.
#include "TSDIAppForm.h"

#include <QAction>

namespace {
constexpr const char* kMain = "MainForm";
constexpr const char* kTool = "HippToolForm";

// The colour-model list shows visual, photographic, old type: list position → model.
uint8_t colourModelFromListPosition(int position) { return position == 0 ? 2 : position == 1 ? 1 : 0; }
int listPositionFromColourModel(uint8_t model) { return model == 2 ? 0 : model == 1 ? 1 : 2; }
} // namespace

void TSDIAppForm::readStarWindowKeys(IniFile& ini) {
    HippUI& e = *engine_;
    auto flag = [&](const char* section, const char* key, uint8_t& target) {
        target = ini.readBool(section, key, target) ? 1 : 0;
    };
    auto real = [&](const char* section, const char* key, auto& target) {
        using T = std::remove_reference_t<decltype(target)>;
        target = T(ini.readFloat(section, key, double(target)));
    };
    uint8_t smartSpeeding = e.CheckBoxSmartSpeeding;
    flag(kMain, "CheckBoxSmartSpeeding", smartSpeeding);
    e.CheckBoxSmartSpeeding = smartSpeeding;
    uint8_t smoothing = e.smoothing;
    flag(kMain, "CheckBoxSmoothing", smoothing);
    e.smoothing = e.blending = smoothing;
    flag(kMain, "CheckSyncEpochMag", e.syncEpochMag);
    const int projection = ini.readInteger(kMain, "projection", e.projection);
    if (projection == 0 || projection == 1) selectProjection(projection);

    flag(kTool, "PointBitmap", e.PointBitmap);
    // The polygon box starts checked.
    e.StarPolygon = ini.readBool(kTool, "StarPolygon", true);
    e.PolygonSize = std::clamp(ini.readInteger(kTool, "PolygonSize", e.PolygonSize), -4, 6);
    const int polygonResolution = ini.readInteger(kTool, "PolygonResolution", e.PolygonResolution);
    e.setPolygonResolution(std::clamp(polygonResolution, 0, 3));
    real(kMain, "min_polygon_size", e.min_polygon_size);
    e.grid_number = std::abs(ini.readInteger(kMain, "grid_number", e.grid_number));
    real(kMain, "grid_step", e.grid_step);
    real(kMain, "grid_star_height", e.grid_star_height);
    flag(kMain, "draw_grid", e.draw_grid);
    flag(kMain, "draw_grid_star_line", e.draw_grid_star_line);
    flag(kMain, "show_open_cluster", e.show_open_cluster);
    flag(kMain, "show_open_cluster_name", e.show_open_cluster_name);
    flag(kMain, "show_galaxies", e.show_galaxies);
    flag(kMain, "show_galaxy_names", e.show_galaxy_names);
    flag(kMain, "show_super_galactic_axis", e.show_super_galactic_axis);
    flag(kMain, "show_hipparcos_stars", e.show_hipparcos_stars);
    flag(kMain, "show_grid_star_only", e.show_grid_star_only);
    e.setEpoch(float(ini.readFloat(kMain, "epoch", e.epoch)));
    real(kMain, "rotRA", e.rotRA);
    real(kMain, "rotDEC", e.rotDEC);
    real(kMain, "vp_distance", e.vp_distance);
    real(kMain, "width_ortho", e.width_ortho);
    real(kMain, "near_ortho", e.near_ortho);
    real(kMain, "far_ortho", e.far_ortho);
    real(kMain, "angle", e.angle);
    real(kMain, "star_size", e.star_size);
    flag(kMain, "draw_our_galaxy", e.draw_our_galaxy);
    flag(kMain, "draw_galaxy_axis", e.draw_galaxy_axis);
    flag(kMain, "draw_galaxy_surface", e.galaxies.draw_galaxy_surface);
    flag(kTool, "draw_open_cluster_as_point", e.draw_open_cluster_as_point);
    scaleText = ini.readString(kMain, "scale", scaleText);
    real(kMain, "hipp_conste_offset", e.consteOffset);
    real(kTool, "display_gamma", e.display_gamma);
    real(kTool, "min_bwmag", e.min_bwmag);
    e.ColorSizeSetting = colourModelFromListPosition(
        ini.readInteger(kTool, "ColorSizeSetting", listPositionFromColourModel(e.ColorSizeSetting)));
    real(kTool, "pointsize_max", e.pointsize_max);
    real(kTool, "display_refsize", e.display_refsize);
    uint8_t scale = scaleVisible;
    flag(kMain, "HipparcosScaleShow", scale);
    if (scale != scaleVisible) HipparcosScaleShowExecute();
    uint8_t takeoff = e.takeoff_sw;
    flag(kTool, "takeoff_sw", takeoff);
    e.takeoff_sw = takeoff;
    auto mirror = [&](const char* key) {
        QAction* a = action(key);
        if (ini.readBool(kMain, key, a->isChecked()) != a->isChecked()) a->trigger();
    };
    mirror("HipparcosConsteVisible");
    mirror("HipparcosConsteNameVisible");
    mirror("HipparcosSyncEpochConste");
    flag(kTool, "CheckBoxSelectStarColor", e.CheckBoxSelectStarColor);

    // Flight settings of the star window.
    e.setMotionMin(float(ini.readFloat(kMain, "EditMotionMin", e.EditMotionMin)));
    e.setMotionMax(float(ini.readFloat(kMain, "EditMotionMax", e.EditMotionMax)));
    const int motionMode = ini.readInteger(kTool, "MotionMode", e.relativisticMode);
    if (motionMode == 0 || motionMode == 1) e.relativisticMode = uint8_t(motionMode);
    const int autoCalc = ini.readInteger(kTool, "RelAutoCalc", 1);
    if (autoCalc == 0 || autoCalc == 1) e.RelAutoCalc = uint8_t(autoCalc);
    e.setRelAcceleration(float(ini.readFloat(kTool, "rel_acceleration", e.rel_acceleration)));
    e.setRelFlightTime(float(ini.readFloat(kTool, "rel_flight_time", e.rel_flight_time)));
    e.setRelSpeedMax(ini.readFloat(kTool, "rel_speed_max", double(e.rel_speed_max)));
    e.setRelTimeShortening(ini.readFloat(kTool, "rel_time_shortening", double(e.rel_time_shortening)));
    flag(kTool, "FixVpDistanceZero", e.FixVpDistanceZero);
}

void TSDIAppForm::writeAllSettings(const std::filesystem::path& path) {
    const HippUI& e = *engine_;
    IniFile ini(path);
    if (!fullWindow_) {
        ini.writeInteger(kMain, "Left", x());
        ini.writeInteger(kMain, "Top", y());
        ini.writeInteger(kMain, "Width", width());
        ini.writeInteger(kMain, "Height", height());
    }
    ini.writeBool(kMain, "FullWindow", toolSettings.fullWindowBox);
    ini.writeFloat(kMain, "max_mag", e.max_mag);
    ini.writeFloat(kMain, "min_mag", e.min_mag);
    ini.writeFloat(kMain, "star_size", e.star_size);
    ini.writeFloat(kMain, "min_polygon_size", e.min_polygon_size);
    ini.writeBool(kMain, "CheckBoxSmartSpeeding", e.CheckBoxSmartSpeeding);
    ini.writeBool(kMain, "CheckBoxSmoothing", e.smoothing);
    ini.writeBool(kMain, "CheckSyncEpochMag", e.syncEpochMag);
    ini.writeFloat(kMain, "epoch", e.epoch);
    ini.writeFloat(kMain, "rotRA", e.rotRA);
    ini.writeFloat(kMain, "rotDEC", e.rotDEC);
    ini.writeFloat(kMain, "vp_distance", e.vp_distance);
    ini.writeFloat(kMain, "width_ortho", e.width_ortho);
    ini.writeFloat(kMain, "near_ortho", e.near_ortho);
    ini.writeFloat(kMain, "far_ortho", e.far_ortho);
    ini.writeFloat(kMain, "angle", e.angle);
    ini.writeString(kMain, "scale", scaleText);

    for (const char* key : {"HipparcosShowAnyRadialVelocity", "HipparcosShowAnyParallaxError",
                            "HipparcosShowZeroParallax", "HipparcosConsteVisible", "HipparcosStarNameVisible",
                            "HipparcosConsteNameVisible", "HipparcosSyncEpochConste", "HipparcosScaleShow",
                            "WindowStatusBar"})
        ini.writeBool(kMain, key, action(key)->isChecked());
    ini.writeInteger(kMain, "click_mode", clickMode);
    ini.writeInteger(kMain, "magnitude", e.magnitude);
    ini.writeInteger(kMain, "projection", e.projection);

    ini.writeString(kMain, "LiveShowTitle", LiveShowTitle);
    ini.writeBool(kTool, "PointBitmap", e.PointBitmap);
    ini.writeBool(kTool, "StarPolygon", e.StarPolygon);
    ini.writeInteger(kTool, "PolygonSize", e.PolygonSize);
    ini.writeInteger(kTool, "PolygonResolution", e.PolygonResolution);
    const char* presetKeys[6] = {"vis_default_max_mag", "vis_default_size", "abs_default_max_mag",
                                 "abs_default_size",    "hip_default_max_mag", "hip_default_size"};
    for (int k = 0; k < 6; ++k) ini.writeFloat(kTool, presetKeys[k], magnitudePresets[k]);

    // The next start is full screen without a menu when the window is to lose its border.
    const bool border = !fullWindow_;
    const bool menuShown = action("WindowShowMenu")->isChecked();
    ini.writeBool(kMain, "MainMenu",
                  (toolSettings.fullWindowBox && border)   ? false
                  : (toolSettings.fullWindowBox || border) ? menuShown
                                                           : true);

    ini.writeBool(kMain, "Stereo", toolSettings.stereoBox);
    ini.writeFloat(kMain, "StereoSeparation", stereoSeparationSetting);
    ini.writeInteger(kMain, "line_distance_unit", e.line_distance_unit);
    ini.writeInteger(kMain, "grid_number", e.grid_number);
    ini.writeFloat(kMain, "grid_step", e.grid_step);
    ini.writeFloat(kMain, "grid_star_height", e.grid_star_height);
    ini.writeBool(kMain, "draw_grid", e.draw_grid);
    ini.writeBool(kMain, "draw_grid_star_line", e.draw_grid_star_line);
    ini.writeBool(kMain, "show_open_cluster", e.show_open_cluster);
    ini.writeBool(kMain, "show_open_cluster_name", e.show_open_cluster_name);
    ini.writeBool(kMain, "show_galaxies", e.show_galaxies);
    ini.writeBool(kMain, "show_galaxy_names", e.show_galaxy_names);
    ini.writeBool(kMain, "show_super_galactic_axis", e.show_super_galactic_axis);
    ini.writeBool(kMain, "show_hipparcos_stars", e.show_hipparcos_stars);
    ini.writeBool(kMain, "show_grid_star_only", e.show_grid_star_only);
    ini.writeBool(kMain, "draw_our_galaxy", e.draw_our_galaxy);
    ini.writeBool(kMain, "draw_galaxy_axis", e.draw_galaxy_axis);
    ini.writeBool(kMain, "draw_galaxy_surface", e.galaxies.draw_galaxy_surface);
    ini.writeBool(kTool, "draw_open_cluster_as_point", e.draw_open_cluster_as_point);
    ini.writeBool(kMain, "color_emphasis", e.color_emphasis);

    ini.writeFloat(kTool, "display_gamma", e.display_gamma);
    ini.writeFloat(kTool, "min_bwmag", e.min_bwmag);
    ini.writeInteger(kTool, "ColorSizeSetting", listPositionFromColourModel(e.ColorSizeSetting));
    ini.writeFloat(kTool, "pointsize_max", e.pointsize_max);
    ini.writeFloat(kTool, "display_refsize", e.display_refsize);
    ini.writeBool(kTool, "takeoff_sw", e.takeoff_sw);
    ini.writeString(kMain, "EditMotionMin", IniFile::formatFloat(e.EditMotionMin));
    ini.writeString(kMain, "EditMotionMax", IniFile::formatFloat(e.EditMotionMax));
    ini.writeInteger(kTool, "MotionMode", e.relativisticMode);
    ini.writeInteger(kTool, "RelAutoCalc", e.RelAutoCalc);
    ini.writeFloat(kTool, "rel_acceleration", e.rel_acceleration);
    ini.writeFloat(kTool, "rel_flight_time", e.rel_flight_time);
    ini.writeFloat(kTool, "rel_speed_max", double(e.rel_speed_max));
    ini.writeFloat(kTool, "rel_time_shortening", double(e.rel_time_shortening));
    ini.writeBool(kTool, "FixVpDistanceZero", e.FixVpDistanceZero);
    ini.writeBool(kMain, "draw_star_names", e.draw_star_names);
    ini.writeBool(kTool, "CheckBoxSelectStarColor", e.CheckBoxSelectStarColor);
    ini.writeFloat(kMain, "hipp_conste_offset", e.consteOffset);
    ini.writeFloat(kMain, "hipp_display_gamma", e.display_gamma);
    // Set in the star window's files page, so it is kept like the other paths.
    ini.writeString(kMain, "ExecFilePathHIP", ExecFilePathHIP);
    ini.save();
}
