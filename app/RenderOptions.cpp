/*
 * Parses the batch renderer's command line into a RenderCommand. The arguments are left as
 * Interactive unless --render or --help appears among them. Otherwise they are walked once,
 * setting options and stopping with an Error at the first unknown option, missing value or value
 * out of range. After the walk, help wins, defaults that depend on other options are filled in,
 * and combinedProblem checks what the options ask for together. Numbers go through two strict
 * helpers that refuse blanks, trailing text and overflow. renderUsage holds the help text whose
 * ranges match these checks.
 */
#include "RenderOptions.h"

#include "FisheyeMapping.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace {

// Accepts only text that strtol consumes whole in base 10, without overflow (errno) and without a
// leading blank, which strtol would otherwise skip. "12x" and " 12" give nothing; a sign is
// allowed, so "-3" gives -3 for the caller's range check.
std::optional<long> wholeNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    return v;
}

// Works like wholeNumber for decimals. Infinities and NaN, which strtod accepts as words, are
// refused, and so is an overflow, which strtod returns as infinity.
std::optional<double> realNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(v) || std::isspace(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    return v;
}

// The extension is compared case-insensitively: "flight.MP4" is a film. Any other extension, or
// none, means a folder of images.
bool isFilmName(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".avi" || ext == ".mp4" || ext == ".mkv";
}

// Decides whether the film must be H.264, which combinedProblem checks for even sizes.
bool isMp4(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".mp4";
}

RenderCommand error(std::string message) {
    RenderCommand c;
    c.kind = RenderCommand::Error;
    c.message = std::move(message);
    return c;
}

// Checks that need every option: what they ask for together.
std::string combinedProblem(const RenderOptions& o, bool hasFlyTo, bool hasOut) {
    // Only the first problem found is reported, so a missing --fly-to is named before a missing
    // --out.
    if (!hasFlyTo) return "--fly-to HIP is required";
    if (!hasOut) return "--out PATH is required";
    if (o.faces && o.fisheye == 0) return "--faces needs --fisheye";
    // Dome output without masters makes each frame a set of cube faces, so a film path is refused
    // in that case.
    if (o.film && o.dome != 0 && o.fisheye == 0)
        return "cube faces are written as images: give --out a folder, or add --fisheye for a film of "
               "masters";
    // Reached only with --fisheye set, since --faces without it failed above.
    if (o.film && o.faces) return "--faces needs --out to be a folder";
    if (o.film && isMp4(o.out)) {
        // The film's frame is the square master when --fisheye is set, otherwise the --size frame.
        // For example, --size 1921x1080 with a .mp4 fails naming 1921x1080.
        const int w = o.fisheye ? o.fisheye : o.width, h = o.fisheye ? o.fisheye : o.height;
        if (w % 2 != 0 || h % 2 != 0)
            return "H.264 (.mp4) needs an even width and height, not " + std::to_string(w) + "x" +
                   std::to_string(h);
    }
    return {};
}

} // namespace

RenderCommand parseRenderArguments(const std::vector<std::string>& args) {
    RenderCommand command;
    // Without --render or --help the window starts and the toolkit takes its own options.
    if (std::none_of(args.begin(), args.end(),
                     [](const std::string& a) { return a == "--render" || a == "--help" || a == "-h"; }))
        return command;
    bool render = false, help = false, hasFlyTo = false, hasOut = false;
    RenderOptions& o = command.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--render") {
            render = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            help = true;
            continue;
        }
        // The only batch option without a value, apart from --render and --help.
        if (a == "--faces") {
            o.faces = true;
            continue;
        }
        static const char* const withValue[] = {"--setup",   "--fly-to", "--fps",   "--size", "--dome",
                                                "--fisheye", "--tilt",   "--field", "--out"};
        // Anything not named above, including a stray value, is an error, and the first one ends
        // parsing.
        if (std::find(std::begin(withValue), std::end(withValue), a) == std::end(withValue))
            return error("unknown option " + a + " (see --help)");
        // The value is always the next argument, whatever it looks like: "--out --fps" takes
        // "--fps" as the path.
        if (i + 1 >= args.size()) return error(a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--setup") {
            o.setup = v;
        } else if (a == "--out") {
            if (v.empty()) return error("--out needs a path");
            o.out = v;
            hasOut = true;
        } else if (a == "--fly-to") {
            const auto n = wholeNumber(v);
            // A HIP number must be 1 to 999999 to fit the check. Whether the star exists is
            // checked elsewhere, with the star table.
            if (!n || *n <= 0 || *n > 999999) return error("--fly-to takes a HIP number, not \"" + v + "\"");
            o.hip = int(*n);
            hasFlyTo = true;
        } else if (a == "--fps") {
            const auto n = wholeNumber(v);
            if (!n || *n < 1 || *n > 240)
                return error("--fps takes 1 to 240 frames per second, not \"" + v + "\"");
            o.fps = int(*n);
        } else if (a == "--size") {
            // Splits at the first x or X: "1920x1080" gives 1920 and 1080. Without a separator the
            // height stays empty, and "1920x" gives an empty height; wholeNumber refuses both.
            const size_t x = v.find_first_of("xX");
            const auto w = wholeNumber(v.substr(0, x)),
                       h = x == std::string::npos ? std::nullopt : wholeNumber(v.substr(x + 1));
            if (!w || !h || *w < 16 || *h < 16 || *w > 16384 || *h > 16384)
                return error("--size takes WIDTHxHEIGHT, 16 to 16384 each, not \"" + v + "\"");
            o.width = int(*w);
            o.height = int(*h);
        } else if (a == "--dome") {
            // Compared as text, so "06" or "+6" is refused and stoi below cannot fail.
            if (v != "6" && v != "12") return error("--dome takes 6 or 12, not \"" + v + "\"");
            o.dome = std::stoi(v);
        } else if (a == "--fisheye") {
            const auto n = wholeNumber(v);
            // The bounds come from the fisheye constants, which the settings reader also clamps
            // to. Odd sizes are refused.
            if (!n || *n < fisheye::kMinSize || *n > fisheye::kMaxSize || *n % 2 != 0)
                return error("--fisheye takes an even size from 1024 to 8192, not \"" + v + "\"");
            o.fisheye = int(*n);
        } else if (a == "--tilt") {
            const auto d = realNumber(v);
            if (!d || *d < fisheye::kMinTilt || *d > fisheye::kMaxTilt)
                return error("--tilt takes 0 to 90 degrees, not \"" + v + "\"");
            o.tilt = *d;
        } else if (a == "--field") {
            const auto d = realNumber(v);
            if (!d || *d < fisheye::kMinField || *d > fisheye::kMaxField)
                return error("--field takes 180 to 360 degrees, not \"" + v + "\"");
            o.field = *d;
        }
    }
    // Help is returned whatever else was given, even without --fly-to. Only an unknown option or a
    // missing value, which returned inside the loop, comes first.
    if (help) {
        command.kind = RenderCommand::Help;
        return command;
    }
    // Reached when --render or --help appeared only as another option's value, e.g. "--out
    // --render", which the loop took as a path.
    if (!render) return error("these options need --render (see --help)");
    // Masters are made from cube faces, so --fisheye alone implies six faces per frame.
    if (o.fisheye != 0 && o.dome == 0) o.dome = 6;
    // A film is decided only by the extension of --out; without --out, film stays false and
    // combinedProblem reports the missing path.
    o.film = hasOut && isFilmName(o.out);
    if (std::string problem = combinedProblem(o, hasFlyTo, hasOut); !problem.empty()) return error(problem);
    command.kind = RenderCommand::Render;
    return command;
}

// The ranges and defaults listed here repeat the parser's checks and RenderOptions' initial
// values.
std::string renderUsage() {
    return "Usage: AstervaneSDI --render [options] --fly-to HIP --out PATH\n"
           "Renders the flight from the default state to the star HIP without a window.\n"
           "\n"
           "  --setup FILE.avp   start from this setup file instead of the default state\n"
           "  --fly-to HIP       the target star's HIP number\n"
           "  --fps N            frames per second of the flight and the film (default 30)\n"
           "  --size WxH         frame size (default 1920x1080); with --dome the faces are HxH\n"
           "  --dome 6|12        six cube faces per frame, or twelve for stereo (left and right eye)\n"
           "  --fisheye SIZE     square fisheye dome masters of SIZE pixels (1024 to 8192, even)\n"
           "                     instead of the faces; with --dome 12 a left and a right master\n"
           "  --tilt DEG         the dome's forward tilt, 0 to 90 (default 0)\n"
           "  --field DEG        the masters' field, 180 to 360 (default 180)\n"
           "  --faces            with --fisheye, write the cube faces as well\n"
           "  --out PATH         a folder for PNG images, or a film: .mp4 (H.264), .mkv (FFV1),\n"
           "                     .avi (uncompressed)\n"
           "  --help             this text\n"
           "\n"
           "The flight holds the export page's frames before departure and after arrival.\n"
           "Exit status: 0 done, 2 bad arguments, 1 the rendering failed.\n"
           "Uses the X display when there is one, and Mesa's surfaceless EGL when there is none.\n";
}
