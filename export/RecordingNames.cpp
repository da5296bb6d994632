/*
 * Builds the bare file names of recorded frames, dome faces and dome masters, and the per-eye film
 * path. Face and master names share a five-digit frame number and the three naming styles, and the
 * viewer style wraps the view or eye in "_@…_#" before the number.
 */
#include "RecordingNames.h"

#include <cstdio>
#include <filesystem>

namespace recnames {

// Any other type, the film types included, gives ".png".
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
    // Frame 42 gives "H0000042"; a number with more than seven digits widens the name rather than
    // being cut.
    std::snprintf(buf, sizeof buf, "H%07d", frame);
    return buf;
}

std::string domeFacePart(int face, bool stereo) {
    static const char* const kViews[6] = {"front", "top", "bottom", "left", "right", "back"};
    // Mono face 4 gives "_@left_#"; the modulo wraps any face above 6 back onto the six views.
    if (!stereo) return std::string("_@") + kViews[(face - 1) % 6] + "_#";
    // Stereo faces pair up per view: odd faces are the left eye, even the right, so face 3 gives
    // "_@leye@top_#" and face 4 "_@reye@top_#".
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

std::string domeMasterName(int style, const std::string& base, int eye, int frame) {
    char number[32];
    std::snprintf(number, sizeof number, "%05d", frame);
    const std::string eyeNumber = eye == 0 ? "" : std::to_string(eye);
    switch (style) {
    case FaceThenFrame:
        return "F" + eyeNumber + "_" + number;
    case FrameThenFace:
        // A mono master (eye 0) gets no eye suffix at all, so no trailing underscore.
        return std::string("F") + number + (eye == 0 ? "" : "_" + eyeNumber);
    default:
        return base + (eye == 0 ? "_@" : eye == 1 ? "_@leye@" : "_@reye@") + "fisheye_#" + number;
    }
}

std::string eyeFilmName(const std::string& path, int eye) {
    if (eye == 0) return path;
    const std::filesystem::path p(path);
    // Only the stem changes: the folder and extension are put back around it.
    const std::string stem = p.stem().string() + (eye == 1 ? "_left" : "_right");
    return (p.parent_path() / (stem + p.extension().string())).string();
}

} // namespace recnames
