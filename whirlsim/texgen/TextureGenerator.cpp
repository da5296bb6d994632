// Draws the planet textures of the default scene as 24-bit BMP files: simple procedural maps made
// at build time, so the repository holds no image.
//
// Usage: whirlsim_texgen <output folder>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Equirectangular maps: x spans longitude 0 to 2π, y spans latitude −π/2 to π/2, and each pixel
// covers 1.40625 degrees.
constexpr int kWidth = 256;
constexpr int kHeight = 128;
constexpr double kPi = 3.14159265358979323846;

struct Colour {
    double r, g, b;
};

// t is clamped, so painters may pass blend factors outside 0..1. Anything past either end gives
// the end colour.
Colour Mix(Colour a, Colour b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour Scale(Colour c, double s) {
    return {c.r * s, c.g * s, c.b * s};
}

// Value noise on a lattice, smooth and repeatable for a given seed.
double Lattice(int x, int y, int z, int seed) {
    // Hashes the lattice point and seed into one word. Unsigned arithmetic wraps modulo 2^32, so
    // the overflow here is defined.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
        static_cast<std::uint32_t>(z) * 2147483647u + static_cast<std::uint32_t>(seed) * 144665u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits are divided by their maximum, which puts the result in [0,1] with both ends
    // included.
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// Trilinear blend of the eight corner values with smoothstep weights. floor rather than truncation
// sends negative coordinates to the lower cell: x = −0.3 gives xi = −1 and a fraction of 0.7.
double Noise(double x, double y, double z, int seed) {
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y)),
              zi = static_cast<int>(std::floor(z));
    auto fade = [](double t) { return t * t * (3 - 2 * t); };
    const double fx = fade(x - xi), fy = fade(y - yi), fz = fade(z - zi);
    double v = 0;
    for (int dz = 0; dz < 2; ++dz)
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
                // The eight weights sum to 1, so the result stays within [0,1].
                const double w = (dx ? fx : 1 - fx) * (dy ? fy : 1 - fy) * (dz ? fz : 1 - fz);
                v += w * Lattice(xi + dx, yi + dy, zi + dz, seed);
            }
    return v;
}

// Fractal noise sampled on the unit sphere, so the map has no seam at longitude 0.
double Fbm(double lon, double lat, double frequency, int octaves, int seed) {
    // Longitude 0 and 2π map to the same point on the sphere, so both map edges get the same
    // noise.
    const double x = std::cos(lat) * std::cos(lon), y = std::cos(lat) * std::sin(lon), z = std::sin(lat);
    // Each octave halves the amplitude, doubles the frequency and uses its own seed. Dividing by
    // norm (0.875 for three octaves) keeps the sum in [0,1].
    double sum = 0, amplitude = 0.5, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += amplitude * Noise(x * frequency + 17.3, y * frequency + 3.1, z * frequency + 9.7, seed + i);
        norm += amplitude;
        amplitude *= 0.5;
        frequency *= 2;
    }
    return sum / norm;
}

using Painter = std::function<Colour(double lon, double lat)>;

bool WriteBmp(const std::string& path, const Painter& paint) {
    const int rowBytes = kWidth * 3;
    // Rows are padded to a multiple of 4 bytes. At 768 bytes per row no padding is needed, so the
    // data is 98304 bytes and the file 98358.
    const int stride = (rowBytes + 3) & ~3;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(stride * kHeight);
    std::vector<std::uint8_t> file(54 + dataSize, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    auto put16 = [&](std::size_t at, std::uint16_t v) {
        file[at] = static_cast<std::uint8_t>(v);
        file[at + 1] = static_cast<std::uint8_t>(v >> 8);
    };
    // This is the standard 54-byte BMP header. A positive height makes the rows run bottom-up, and
    // the format is one plane at 24 bits.
    file[0] = 'B';
    file[1] = 'M';
    put32(2, 54 + dataSize);
    put32(10, 54);
    put32(14, 40);
    put32(18, kWidth);
    put32(22, kHeight);
    put16(26, 1);
    put16(28, 24);
    put32(34, dataSize);
    // Rows bottom first: the bottom row is the south pole, as the sphere's texture expects.
    for (int y = 0; y < kHeight; ++y) {
        // Samples are taken at pixel centres, so row 0 lies half a pixel above the south pole.
        const double lat = -kPi / 2 + kPi * (y + 0.5) / kHeight;
        for (int x = 0; x < kWidth; ++x) {
            const double lon = 2 * kPi * (x + 0.5) / kWidth;
            const Colour c = paint(lon, lat);
            std::uint8_t* p =
                &file[54 + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 3];
            // BMP stores blue, green and red in that order. Adding 0.5 before truncation rounds to
            // the nearest value.
            p[0] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0, 1.0) * 255 + 0.5);
            p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0, 1.0) * 255 + 0.5);
            p[2] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0, 1.0) * 255 + 0.5);
        }
    }
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // The stream state reflects both a failed open and a failed write.
    return static_cast<bool>(out);
}

// Horizontal cloud bands, bent a little by noise, as on the giant planets.
Colour Bands(double lon, double lat, const std::vector<Colour>& palette, double count, double wobble,
             int seed) {
    // Noise moves the latitude by up to ±wobble/2, which bends the bands. The sine then maps it to
    // u in [0,1] across the palette, so the palette needs at least two colours.
    const double bent = lat + wobble * (Fbm(lon, lat, 4, 4, seed) - 0.5);
    const double u = (std::sin(bent * count) + 1) / 2;
    const double position = u * (palette.size() - 1);
    // Example with three colours: u = 0.75 gives position 1.5, i = 1 and a halfway blend. u = 1
    // gives position 2, which is clamped to i = 1 with t = 1.
    const std::size_t i = std::min(static_cast<std::size_t>(position), palette.size() - 2);
    const Colour c = Mix(palette[i], palette[i + 1], position - i);
    // The band colour is brightened or darkened by a factor between 0.9 and 1.1.
    return Scale(c, 0.9 + 0.2 * Fbm(lon, lat, 12, 3, seed + 7));
}

Colour Mercury(double lon, double lat) {
    const double n = Fbm(lon, lat, 3, 6, 11);
    const double craters = Fbm(lon, lat, 14, 2, 12);
    // Wherever the second noise exceeds 0.68, the surface is darkened by 0.15 to suggest craters.
    const double v = 0.38 + 0.35 * n - (craters > 0.68 ? 0.15 : 0.0);
    return {v, v * 0.96, v * 0.92};
}

Colour Venus(double lon, double lat) {
    const double swirl = Fbm(lon + lat * 0.8, lat, 3, 5, 21);
    return Mix({0.85, 0.72, 0.45}, {0.98, 0.92, 0.72}, swirl * 1.3 - 0.15);
}

Colour Earth(double lon, double lat) {
    const double land = Fbm(lon, lat, 2.2, 6, 31);
    const double cloud = Fbm(lon, lat, 5, 5, 33);
    Colour c;
    // Noise above 0.53 is land, coloured from green to tan by dryness and latitude. Below that is
    // ocean, shaded deeper where the value is lower.
    if (land > 0.53) {
        const double dry = Fbm(lon, lat, 6, 3, 32);
        c = Mix({0.18, 0.45, 0.16}, {0.62, 0.52, 0.30}, (dry - 0.35) * 2.5 + std::fabs(lat) * 0.2);
    } else {
        c = Mix({0.03, 0.12, 0.40}, {0.10, 0.30, 0.62}, (land - 0.3) * 4);
    }
    // Polar caps start near 1.22 rad, and the land noise moves that edge slightly.
    if (std::fabs(lat) > 1.22 + 0.1 * (land - 0.5)) c = {0.93, 0.95, 0.97};
    // Clouds begin at 0.58 and are fully white at about 0.913, where (cloud−0.58)*3 reaches 1.
    return Mix(c, {1, 1, 1}, (cloud - 0.58) * 3);
}

Colour Mars(double lon, double lat) {
    const double n = Fbm(lon, lat, 3, 6, 41);
    Colour c = Mix({0.55, 0.22, 0.10}, {0.85, 0.45, 0.22}, n * 1.6 - 0.3);
    // Where a coarse noise falls below 0.38, the colour is scaled down to 0.65.
    if (Fbm(lon, lat, 2, 3, 42) < 0.38) c = Scale(c, 0.65);
    if (std::fabs(lat) > 1.35) c = {0.95, 0.93, 0.90};
    return c;
}

Colour Jupiter(double lon, double lat) {
    Colour c = Bands(lon, lat, {{0.55, 0.38, 0.25}, {0.80, 0.66, 0.50}, {0.95, 0.90, 0.82}}, 11, 0.12, 51);
    // The great red spot, an oval in the southern belt.
    const double dx = std::remainder(lon - 4.0, 2 * kPi) / 0.32, dy = (lat + 0.38) / 0.11;
    const double spot = dx * dx + dy * dy;
    // Blending by spot squared keeps the centre fully red and fades it into the band colour at the
    // rim.
    if (spot < 1) c = Mix({0.78, 0.35, 0.22}, c, spot * spot);
    return c;
}

Colour Saturn(double lon, double lat) {
    return Bands(lon, lat, {{0.75, 0.65, 0.45}, {0.90, 0.82, 0.60}, {0.96, 0.92, 0.76}}, 9, 0.05, 61);
}

Colour Uranus(double lon, double lat) {
    return Bands(lon, lat, {{0.55, 0.80, 0.85}, {0.62, 0.86, 0.90}, {0.70, 0.90, 0.92}}, 6, 0.04, 71);
}

Colour Neptune(double lon, double lat) {
    Colour c = Bands(lon, lat, {{0.15, 0.25, 0.70}, {0.22, 0.38, 0.85}, {0.35, 0.52, 0.92}}, 7, 0.10, 81);
    // This smaller oval uses the same wrapping, with a flat 0.55 darkening instead of a fade.
    const double dx = std::remainder(lon - 2.0, 2 * kPi) / 0.25, dy = (lat + 0.35) / 0.09;
    if (dx * dx + dy * dy < 1) c = Scale(c, 0.55);
    return c;
}

} // namespace

int main(int argc, char** argv) {
    // Usage errors exit with 2 and write failures with 1. The loop stops at the first file it
    // cannot write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const std::pair<const char*, Painter> planets[] = {
        {"mercury", Mercury}, {"venus", Venus},   {"earth", Earth},   {"mars", Mars},
        {"jupiter", Jupiter}, {"saturn", Saturn}, {"uranus", Uranus}, {"neptune", Neptune},
    };
    for (const auto& [name, paint] : planets) {
        // The output folder must already exist, because an ofstream does not create directories.
        const std::string path = folder + "/" + name + ".bmp";
        if (!WriteBmp(path, paint)) {
            std::fprintf(stderr, "whirlsim_texgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
