#pragma once

#include <string>

// File names of recorded frames and dome faces. Names carry no folder.
namespace recnames {

// Recording file types of the export page.
enum FileType { Bmp = 0, Jpg = 1, Png = 2, RawFilm = 3, CompressedFilm = 4 };
inline bool isFilm(int fileType) {
    return fileType == RawFilm || fileType == CompressedFilm;
}
// ".bmp", ".jpg" or ".png" for the image types.
const char* imageExtension(int fileType);

// A frame of a single-view recording: "H" and the frame number in seven digits.
std::string sequenceName(int frame);

// Dome face naming styles.
enum DomeStyle { DomeViewerStyle = 0, FaceThenFrame = 1, FrameThenFace = 2 };
// Faces of a cube in drawing order: mono 1 front, 2 top, 3 bottom, 4 left, 5 right, 6 back;
// stereo 1 … 12 the same faces, left eye then right eye.
constexpr int kMonoFaces = 6, kStereoFaces = 12;
// The name part of a face in the viewer style: "_@front_#", "_@leye@front_#", …
std::string domeFacePart(int face, bool stereo);
// The file name of a face of the cube of frame number frame. base: the file-name field
// (viewer style only).
std::string domeFaceName(int style, const std::string& base, int face, bool stereo, int frame);
// The file name of the dome master of frame number frame; eye 0 mono, 1 left, 2 right. The
// viewer style names it like a face ("astervane_@fisheye_#00003", with "leye@" or "reye@"
// for the eyes); the other styles put "F" where faces put "C", the eye's number where faces
// put theirs: "F_00003" or "F1_00003", "F00003" or "F00003_1".
std::string domeMasterName(int style, const std::string& base, int eye, int frame);
// The film of one eye of a stereo dome master: "flight.mp4" gives "flight_left.mp4" (eye 1)
// and "flight_right.mp4" (eye 2); eye 0 keeps the name.
std::string eyeFilmName(const std::string& path, int eye);

} // namespace recnames
