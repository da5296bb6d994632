#include "TextFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iconv.h>
#include <sstream>
#include <unistd.h>

namespace textfiles {

bool isValidUtf8(const std::string& bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char c = s[i];
        int extra;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (i + size_t(extra) >= n) return false;
        for (int k = 1; k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
            (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += extra + 1;
    }
    return true;
}

namespace {
std::string convert(const std::string& bytes, const char* to, const char* from) {
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) return bytes;
    std::string out;
    out.reserve(bytes.size() * 3 / 2 + 16);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    char buffer[4096];
    while (inLeft > 0) {
        char* o = buffer;
        size_t oLeft = sizeof buffer;
        const size_t r = iconv(cd, &in, &inLeft, &o, &oLeft);
        out.append(buffer, o - buffer);
        if (r == size_t(-1)) {
            if (errno == E2BIG) continue;
            // An unconvertible byte becomes '?', and conversion goes on after it.
            out.push_back('?');
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    return out;
}
} // namespace

std::string cp932ToUtf8(const std::string& bytes) { return convert(bytes, "UTF-8", "CP932"); }
std::string utf8ToCp932(const std::string& utf8) { return convert(utf8, "CP932", "UTF-8"); }

std::string decode(const std::string& bytes) {
    if (isValidUtf8(bytes)) {
        if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return bytes.substr(3);
        return bytes;
    }
    return cp932ToUtf8(bytes);
}

std::optional<std::string> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return s.str();
}

std::optional<std::string> readText(const std::filesystem::path& path) {
    auto bytes = readBytes(path);
    if (!bytes) return std::nullopt;
    return decode(*bytes);
}

bool writeAtomically(const std::filesystem::path& path, const std::string& bytes, std::string* reason) {
    auto fail = [&](int error) {
        if (reason) *reason = std::strerror(error);
        return false;
    };
    std::filesystem::path tmp = path;
    tmp += ".tmp-" + std::to_string(getpid());
    {
        errno = 0;
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return fail(errno ? errno : EIO);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.flush();
        if (!out) {
            const int error = errno ? errno : EIO;
            out.close();
            std::error_code ec;
            std::filesystem::remove(tmp, ec);
            return fail(error);
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        const int error = ec.value();
        std::error_code ignored;
        std::filesystem::remove(tmp, ignored);
        return fail(error);
    }
    return true;
}

} // namespace textfiles
