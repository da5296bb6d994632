/*
 * Keeps the recorded flight's two clocks and writes the flight log's lines. The recorder advances
 * Clocks once per recorded frame, builds a Line from the engine and the clocks, turns it into
 * comma-separated text with format and adds it to the file with append.
 */
#include "FlightLog.h"

#include "FlightTexts.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace flightlog {

void Clocks::advance(long double beta, long double k, double fps) {
    // At beta 0 neither clock moves; an fps of zero, below zero or NaN also leaves them unchanged.
    if (beta == 0 || !(fps > 0)) return;
    const long double f = fps;
    // Coordinate time runs faster by the Lorentz factor: beta 0.6, k 1, fps 30 adds 1/30 s of ship
    // time and 1/(0.8 × 30) = 1/24 s of earth time.
    earthTime += k / (std::sqrt(1.0L - beta * beta) * f);
    shipTime += k / f;
}

std::string durationText(long double seconds) {
    constexpr long double kYear = 31536000, kDay = 86400, kHour = 3600;
    // Comparisons are strict, so exactly 86400 seconds shows as 24.0時間 and exactly a year as
    // 365.0日.
    if (seconds > kYear) return formatPicture(seconds / kYear, "#0.0") + "年";
    if (seconds > kDay) return formatPicture(seconds / kDay, "#0.0") + "日";
    if (seconds > kHour) return formatPicture(seconds / kHour, "#0.0") + "時間";
    return formatPicture(seconds, "#0.0") + "秒";
}

std::string format(const Line& l) {
    std::ostringstream out;
    out << l.frame << ',' << l.domeFace << ',' << formatPicture(l.epoch, "#0.00") << ',' << l.rotRA << ','
        << l.rotDEC << ',' << l.vpDistance << ',' << l.beta << ',' << durationText(l.shipTime) << ','
        << durationText(l.earthTime) << ',' << std::setprecision(20) << l.shipTime << ',' << l.earthTime
        << ",\n";
    return out.str();
}

bool append(const std::filesystem::path& path, const std::string& text, std::string* reason) {
    // errno is cleared so that a value left from earlier is not reported; when the stream fails
    // without setting it, EIO's text is given.
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (out) out.write(text.data(), std::streamsize(text.size()));
    if (out) out.flush();
    if (out) return true;
    if (reason) *reason = std::strerror(errno ? errno : EIO);
    return false;
}

} // namespace flightlog
