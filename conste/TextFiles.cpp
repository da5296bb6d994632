/*
 * Reads and writes the program's text files, turning their bytes into UTF-8 on the way in and
 * replacing files by rename on the way out. readText passes readBytes' content to decode, which
 * keeps valid UTF-8 (minus a leading byte-order mark) and sends anything else through iconv from
 * CP932. writeAtomically resolves links, checks the old file, fills and syncs a fresh temporary
 * beside it and renames it into place. Each failure becomes a Japanese phrase plus the system's
 * text through describeError.
 */
#include "TextFiles.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iconv.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace textfiles {

// Checks one lead byte at a time. ASCII advances one, a 110xxxxx, 1110xxxx or 11110xxx lead takes
// one to three continuation bytes, and any other lead, a stray continuation byte included, rejects
// the whole string; an empty string is valid.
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
        // The last continuation byte sits at i + extra, so it must be below n; a three-byte lead
        // in the final two positions is a cut-off sequence.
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
// Output is built in 4096-byte chunks; when iconv_open does not know the pair, the bytes come back
// unchanged.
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
            // E2BIG only means the chunk filled. What fit was already appended, so the loop runs
            // again with an empty buffer.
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

std::string cp932ToUtf8(const std::string& bytes) {
    return convert(bytes, "UTF-8", "CP932");
}
std::string utf8ToCp932(const std::string& utf8) {
    return convert(utf8, "CP932", "UTF-8");
}

std::string decode(const std::string& bytes) {
    if (isValidUtf8(bytes)) {
        // Pure ASCII counts as valid UTF-8 and comes back as it is; only the three-byte mark at
        // the very start is cut.
        if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) return bytes.substr(3);
        return bytes;
    }
    // A single invalid byte sends the whole file to CP932, not just the bad part.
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

namespace {

// A reason a message box can show: what went wrong in words, then the system's own text.
std::string describeError(int error) {
    const char* words = nullptr;
    switch (error) {
    case EACCES:
    case EPERM:
        words = "書き込みが許可されていません";
        break;
    case EROFS:
        words = "読み取り専用のファイルシステムです";
        break;
    case ENOSPC:
        words = "ディスクの空き容量が足りません";
        break;
    case EDQUOT:
        words = "ディスクの使用量の上限に達しました";
        break;
    case EFBIG:
        words = "ファイルが大きすぎます";
        break;
    case ENOENT:
        words = "フォルダーがありません";
        break;
    case ENOTDIR:
        words = "パスの途中がフォルダーではありません";
        break;
    case EISDIR:
        words = "同じ名前のフォルダーがあります";
        break;
    case ELOOP:
        words = "シンボリックリンクが循環しています";
        break;
    case EIO:
        words = "入出力エラーが起きました";
        break;
    default:
        break;
    }
    // Gives the phrase with the system text in parentheses when the error has a phrase, e.g.
    // ENOSPC gives the free-space phrase then strerror's text; otherwise the system text alone.
    const std::string system = std::strerror(error);
    return words ? std::string(words) + " (" + system + ")" : system;
}

// Where a write to path lands: the end of its chain of symbolic links, so that a linked
// file is updated in place of the link being replaced by a plain file.
std::filesystem::path followLinks(std::filesystem::path path, int& error) {
    // At most 40 links are followed. A missing path or an unreadable link ends the walk at the
    // current path, leaving stat to report any error.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec))) return path;
        std::filesystem::path target = std::filesystem::read_symlink(path, ec);
        if (ec) return path;
        // A relative target is taken from the link's own folder: /a/b.avl pointing to x/c.avl
        // gives /a/x/c.avl.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    error = ELOOP;
    return path;
}

bool writeAll(int fd, const std::string& bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        // write may take only part of the bytes, so the rest go on the next pass; EINTR retries,
        // and any other error leaves errno for the caller.
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

// A new file beside target that no one else uses; -1 with errno set when none can be made.
int createTemporary(const std::filesystem::path& target, std::filesystem::path& tmp) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = target;
        // The process id and a counter shared by all calls make the name, e.g.
        // default.avl.tmp-1234-0. O_EXCL refuses an existing name, so EEXIST tries the next number
        // and any other error returns at once.
        tmp += ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

} // namespace

bool writeAtomically(const std::filesystem::path& path, const std::string& bytes, std::string* reason) {
    auto fail = [&](const std::string& why) {
        if (reason) *reason = why;
        return false;
    };
    int linkError = 0;
    const std::filesystem::path target = followLinks(path, linkError);
    if (linkError) return fail(describeError(linkError));

    // An existing file is replaced only when it is a plain file the user may write.
    struct stat old {};
    // stat follows the target, so old describes the file that will be replaced, and ENOENT just
    // means a new file.
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return fail(describeError(errno));
    if (exists && S_ISDIR(old.st_mode)) return fail(describeError(EISDIR));
    if (exists && !S_ISREG(old.st_mode)) return fail("通常のファイルではありません (not a regular file)");
    // A file with no write bit at all, or one the effective user may not write, is refused before
    // anything is created.
    if (exists && ((old.st_mode & 0222) == 0 || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0))
        return fail("読み取り専用のファイルです (the file is read-only)");

    std::filesystem::path tmp;
    const int fd = createTemporary(target, tmp);
    if (fd < 0) return fail(describeError(errno));
    auto abandon = [&](int error) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(describeError(error));
    };
    if (exists) {
        // The new file keeps the old one's permissions and, where allowed, its owner.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0 && errno != EPERM) return abandon(errno);
        if (::fchmod(fd, old.st_mode & 07777) != 0) return abandon(errno);
    }
    if (!writeAll(fd, bytes)) return abandon(errno);
    // The data reaches the disk before the rename makes it visible, so a crash leaves either the
    // old file or the whole new one.
    if (::fsync(fd) != 0) return abandon(errno);
    // close has released the descriptor even when it fails, so the temporary is removed directly
    // instead of through abandon.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        return fail(describeError(error));
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        return fail(describeError(error));
    }
    // The rename itself reaches the disk with the folder.
    const auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    // A folder that cannot be opened or synced does not fail the write; the file is already in
    // place.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace textfiles
