#pragma once

#include <array>

// Geometry of the dome master: a square angular-fisheye (equidistant) image of the sky
// around the viewer, resampled from the six faces of a dome cube.
//
// Directions are given in the cube's frame: x to the right of the front face, y up on the
// front face, z straight ahead (the view direction the cube was drawn for).
namespace fisheye {

struct Dir {
    double x = 0, y = 0, z = 0;
};
inline double dot(const Dir& a, const Dir& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Faces of a cube in the order the face passes draw them.
enum Face { Front = 0, Top, Bottom, Left, Right, Back };
constexpr int kFaces = 6;

// A face image's axes in the cube frame: screen right, screen up, and the direction it looks.
struct FaceAxes {
    Dir right, up, forward;
};

// The camera axes of the star map's view at ra, dec and twist (degrees), in equatorial
// coordinates: where a direction shows on the screen (right, up) and the view direction.
FaceAxes viewAxes(double ra, double dec, double twist);

// The axes of each face in the cube frame, as the face passes draw them (front RA R, DEC D;
// top DEC D + 90; bottom DEC D − 90; left RA R + 90, DEC 0, twist −D; right RA R − 90, DEC 0,
// twist D; back RA R + 180, DEC −D).
const std::array<FaceAxes, kFaces>& cubeFaceAxes();

// Where a direction meets the cube: the face it looks through and its position there,
// a to the right and b up, both in [−1, 1] (the face's edges at ±1).
struct FacePoint {
    int face = Front;
    double a = 0, b = 0;
};
FacePoint facePoint(const Dir& d);

// The master's shape: size × size pixels, the field across its circle (180° is a
// hemisphere, 360° the whole sphere), and the tilt: how far the master's centre lies above
// the view direction (0: the view direction in the centre; 90 with a 180° field: the view
// direction at the bottom edge, as for a dome whose front horizon is its spring line).
struct MasterShape {
    int size = 2048;
    double field = 180;
    double tilt = 0;
};

// Limits of the shape as the export page and the batch renderer take it.
constexpr int kMinSize = 1024, kMaxSize = 8192;
constexpr double kMinField = 180, kMaxField = 360;
constexpr double kMinTilt = 0, kMaxTilt = 90;

// Direction of a point of the master given in image coordinates (0, 0 the top-left corner
// of the image, size, size the bottom-right; a pixel's centre at i + 0.5). False outside the
// circle.
bool imageToDirection(const MasterShape& shape, double px, double py, Dir& d);
// Where a direction lands in the master, in image coordinates; false when it lies outside
// the field.
bool directionToImage(const MasterShape& shape, const Dir& d, double& px, double& py);

// Size of the inner part of the cube faces a master is resampled from: at the master's
// centre one face pixel covers about one master pixel. Always even.
int faceSizeFor(const MasterShape& shape);

// Guard band of rendered faces: each face is drawn with one extra pixel on every side, so
// that bilinear filtering at a face's edge reads real image on both sides of the seam. A
// face of inner size s is drawn s + 2 pixels wide over this field of view (degrees).
double guardedFaceField(int innerSize);

} // namespace fisheye
