#pragma once

#include <string>

// Values of the tool windows' controls that have no engine field: what the settings file
// and setup files carry for them, and what the windows show. The main window owns one
// instance; the settings readers and the writer go through it, and the star window and the
// constellation window bind their controls to it (a control's change stores its value here,
// and the windows reload their controls from here after a settings file is read).
struct ToolWindowPlacement {
    int left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
    bool onTop = true;
};

struct StarWindowSettings {
    // Window places: the star window's height is set by its active page.
    ToolWindowPlacement starWindow{590, 0, 432, 220, true, true};
    ToolWindowPlacement consteWindow{590, 214, 422, 431, true, true};

    // Flight page: texts of the linear-distance fields (hidden) and the automatic-motion
    // unit lists.
    std::string EditMotionMin = "0.5";
    std::string EditMotionMax = "1000";
    std::string ComboBoxPmM = "1000";
    std::string ComboBoxAutoRAM = "0.05";
    std::string ComboBoxAutoDECM = "0.05";
    std::string ComboBoxAutoVpDisM = "0.01";

    // Scale bar: unit list (0 parsecs, 1 light years, 2 automatic) and the length field.
    int scaleunit = 2;
    std::string scale = "10";

    // Files and colours page.
    std::string AutoConsteFile;    // constellation file loaded at start
    std::string AutoStarNameFile;  // star-name file loaded at start
    bool fullWindowBox = false;    // CheckBoxFullWindow: borderless at the next start
    bool stereoBox = false;        // CheckBoxStereo3D: stereo at the next start

    // Export page.
    bool recordingEnabled = false; // CheckBoxSaveAnimation
    bool recordFlightOnly = false; // CheckBoxRecFlightOnly
    std::string EditFrameRate = "15";
    std::string EditSaveAnimationStartFrame = "10";
    std::string EditSaveAnimationEndFrame = "10";
    int RadioGroupFileType = 2;         // 0 BMP, 1 JPG, 2 PNG sequence, 3 raw AVI, 4 compressed film
    int RadioGroupKeyboardShortcut = 0; // 0 none, 1 F12, 2 Ctrl+R
    bool domeCubic = false;             // CheckBoxIsDomeCubic
    bool domeCubic3D = false;           // CheckBoxDomeCubic3D
    int ComboBoxDomeCubicName = 0;      // face naming style
    std::string EditDomeCubicFileName = "astervane";
    // Dome masters: square fisheye images made of each cube, instead of or beside its faces.
    bool domeFisheye = false;      // CheckBoxDomeFisheye
    bool domeFisheyeFaces = false; // CheckBoxDomeFisheyeFaces: the faces are written as well
    int fisheyeSize = 2048;        // SpinEditFisheyeSize, pixels (1024 … 8192, even)
    double fisheyeField = 180;     // SpinEditFisheyeField, degrees across the circle (180 … 360)
    double fisheyeTilt = 0;        // SpinEditFisheyeTilt, degrees the centre lies above the view (0 … 90)
};
