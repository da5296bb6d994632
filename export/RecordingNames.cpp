#include "RecordingNames.h"

#include <cstdio>

namespace recnames {

const char* imageExtension(int fileType) {
    switch (fileType) {
    case Bmp:
        return ".bmp";
    case Jpg:
        return ".jpg";
    default:
        return ".png";
    }
}

std::string sequenceName(int frame) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "H%07d", frame);
    return buf;
}

std::string domeFacePart(int face, bool stereo) {
    static const char* const kViews[6] = {"front", "top", "bottom", "left", "right", "back"};
    if (!stereo) return std::string("_@") + kViews[(face - 1) % 6] + "_#";
    const char* eye = face % 2 == 1 ? "leye" : "reye";
    return std::string("_@") + eye + "@" + kViews[((face - 1) / 2) % 6] + "_#";
}

std::string domeFaceName(int style, const std::string& base, int face, bool stereo, int frame) {
    char number[32];
    std::snprintf(number, sizeof number, "%05d", frame);
    switch (style) {
    case FaceThenFrame:
        return "C" + std::to_string(face) + "_" + number;
    case FrameThenFace:
        return std::string("C") + number + "_" + std::to_string(face);
    default:
        return base + domeFacePart(face, stereo) + number;
    }
}

} // namespace recnames
