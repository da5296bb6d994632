// SPDX-License-Identifier: GPL-3.0-or-later
#include "CatalogTables.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <limits>
#include <type_traits>
#include <unistd.h>
#include <utility>
#include <zlib.h>

namespace catalog {

namespace {

namespace fs = std::filesystem;

// Vector columns are copied to and from the files as raw bytes, so a Vector must be exactly three
// floats with no padding.
static_assert(sizeof(Vector) == 3 * sizeof(float), "Vector is stored as three packed floats");
// Values go into the files bytewise, which needs 4-byte IEEE-754 floats.
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559, "tables hold IEEE-754 floats");

constexpr char kStarMagic[8] = {'A', 'V', 'S', 'T', 'A', 'R', 'S', '\n'};
constexpr char kClusterMagic[8] = {'A', 'V', 'C', 'L', 'U', 'S', 'T', '\n'};
constexpr char kGalaxyMagic[8] = {'A', 'V', 'G', 'A', 'L', 'A', 'X', '\n'};
// The header is the 8-byte magic followed by three 4-byte words (version, row count, checksum): 8
// + 12 = 20 bytes, with the checksum word at 8 + 4 + 4 = 16.
constexpr size_t kHeaderSize = 20;
constexpr size_t kChecksumAt = 16;

// Files are little-endian; on a big-endian host every 4-byte word is swapped on the way.
void toFileOrder(void* data, size_t words) {
    // Chosen at compile time; on a little-endian host the function does nothing. Reversing the
    // bytes of a word is its own inverse, so the same call serves both writing and reading.
    if constexpr (std::endian::native == std::endian::big) {
        auto* b = static_cast<char*>(data);
        for (size_t i = 0; i < words; ++i, b += 4) {
            std::swap(b[0], b[3]);
            std::swap(b[1], b[2]);
        }
    } else {
        (void)data;
        (void)words;
    }
}

// zlib CRC-32 from a start value of 0; crc32_z takes a size_t length, so a large body is summed in
// one call.
uint32_t checksum(const char* data, size_t size) {
    return uint32_t(crc32_z(0L, reinterpret_cast<const Bytef*>(data), size));
}

// Turns an errno value into message text for the TableError strings.
std::string reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// The row of the first value of `data` that is not a finite number, or -1.
template <class T> long firstNonFinite(const T* data, size_t n) {
    // Every T passed here is built only of floats (float or Vector), so the data is walked as one
    // flat float array and row = float index / floats per row; for Vector, float 7 lies in row 7 /
    // 3 = 2.
    const float* f = reinterpret_cast<const float*>(data);
    constexpr size_t perRow = sizeof(T) / sizeof(float);
    for (size_t i = 0; i < n * perRow; ++i)
        if (!std::isfinite(f[i])) return long(i / perRow);
    return -1;
}

// ---- writing -------------------------------------------------------------------------

// A table serialised in memory, header first; the checksum is filled in by bytes().
class Writer {
public:
    // The checksum word is written as 0 for now; bytes() fills it in once the whole body exists.
    Writer(const char* magic, size_t count) {
        bytes_.insert(bytes_.end(), magic, magic + 8);
        putWord(kTableFormatVersion);
        putWord(uint32_t(count));
        putWord(0);
    }

    // Copies the raw bytes, then swaps them into file order in place, which is why T must be a
    // whole number of 4-byte words. With n of 0 the memcpy is skipped, because the data pointer of
    // an empty vector may be null.
    template <class T> void putArray(const T* data, size_t n) {
        static_assert(sizeof(T) % 4 == 0);
        size_t at = bytes_.size();
        bytes_.resize(at + n * sizeof(T));
        if (n) std::memcpy(bytes_.data() + at, data, n * sizeof(T));
        toFileOrder(bytes_.data() + at, n * sizeof(T) / 4);
    }

    // Offsets (n + 1 words) then the bytes of every string, so each name stays whole.
    void putStrings(const std::vector<std::string>& strings) {
        // offsets[i] is where string i starts in the text block and the last offset is the total
        // length: "ab" and "c" give 0, 2, 3 followed by the text "abc".
        std::vector<uint32_t> offsets{0};
        for (const auto& s : strings)
            offsets.push_back(offsets.back() + uint32_t(s.size()));
        putArray(offsets.data(), offsets.size());
        for (const auto& s : strings)
            bytes_.insert(bytes_.end(), s.begin(), s.end());
    }

    // Rvalue-qualified because it moves the buffer out, which leaves the Writer spent. The CRC
    // covers everything after the 20-byte header, so the checksum word is outside its own sum.
    std::vector<char> bytes() && {
        uint32_t sum = checksum(bytes_.data() + kHeaderSize, bytes_.size() - kHeaderSize);
        // Stored in file order, like every other word.
        toFileOrder(&sum, 1);
        std::memcpy(bytes_.data() + kChecksumAt, &sum, 4);
        return std::move(bytes_);
    }

private:
    void putWord(uint32_t w) { putArray(&w, 1); }
    std::vector<char> bytes_;
};

// A serialised table together with the path it is to replace.
struct PendingTable {
    fs::path file;
    std::vector<char> bytes;
};

// The process id in the suffix keeps two processes working beside the same file from sharing a
// temporary or backup name.
fs::path besideWithSuffix(const fs::path& file, const char* suffix) {
    fs::path p = file;
    p += suffix + std::to_string(getpid());
    return p;
}

// Writes `bytes` to a new temporary file beside `file` and flushes it to the disk, so the
// rename that follows never exposes a half-written table; returns the temporary's path.
fs::path writeTemporary(const fs::path& file, const std::vector<char>& bytes) {
    fs::path temp = besideWithSuffix(file, ".tmp");
    // O_TRUNC overwrites any leftover file of the same name.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw TableError(file.string() + ": cannot write the table file (" + reason(errno) + ")");
    size_t done = 0;
    int error = 0;
    // write may take fewer bytes than asked, so the loop carries on from done; an interrupted call
    // (EINTR) is tried again without counting anything.
    while (done < bytes.size() && !error) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR) error = errno;
        if (n > 0) done += size_t(n);
    }
    // fsync runs before close so the data is on disk before any rename. A close error counts only
    // if nothing failed earlier, so the first error is the one reported.
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    // On any failure the partial temporary is removed before throwing.
    if (error) {
        ::unlink(temp.c_str());
        throw TableError(file.string() + ": cannot write the table file (" + reason(error) + ")");
    }
    return temp;
}

// Puts every table in place or none. The new files are written first; the old ones are kept
// under a second name (a hard link, or a copy) until every rename has succeeded, and are
// put back when one fails.
void replaceAll(const std::vector<PendingTable>& tables) {
    // temps and backups are indexed like tables. An empty backup path means no old file existed,
    // and a cleared entry in either list means there is nothing left there to delete.
    std::vector<fs::path> temps, backups;
    auto cleanUp = [&] {
        for (const auto& p : temps)
            if (!p.empty()) ::unlink(p.c_str());
        for (const auto& p : backups)
            if (!p.empty()) ::unlink(p.c_str());
    };
    // Phase one creates every temporary and every backup before any real file is touched; a throw
    // here removes what was made and leaves all the targets as they were.
    try {
        for (const auto& t : tables)
            temps.push_back(writeTemporary(t.file, t.bytes));
        for (const auto& t : tables) {
            std::error_code ec;
            fs::path backup;
            // Only an existing regular file is backed up; otherwise an empty path is pushed so the
            // indices still line up.
            if (fs::is_regular_file(t.file, ec)) {
                backup = besideWithSuffix(t.file, ".old");
                ::unlink(backup.c_str());
                // A hard link keeps the old file without copying it. Only when linking fails is a
                // full copy made, and the message then carries the copy's error code.
                if (::link(t.file.c_str(), backup.c_str()) != 0 &&
                    !fs::copy_file(t.file, backup, fs::copy_options::overwrite_existing, ec))
                    throw TableError(t.file.string() + ": cannot keep the old table while replacing it (" +
                                     ec.message() + ")");
            }
            backups.push_back(backup);
        }
    } catch (...) {
        cleanUp();
        throw;
    }
    // Phase two renames the temporaries in order. A successful rename uses up the temporary, so
    // its entry is cleared, which stops cleanUp from unlinking the new table.
    for (size_t i = 0; i < tables.size(); ++i) {
        if (::rename(temps[i].c_str(), tables[i].file.c_str()) == 0) {
            temps[i].clear();
            continue;
        }
        // errno is saved before the rollback's own calls can change it.
        int error = errno;
        // Undoes each table already replaced: its backup is renamed back over the new file, or,
        // when that table had no old file, the new file is deleted.
        for (size_t j = 0; j < i; ++j) {
            if (!backups[j].empty() && ::rename(backups[j].c_str(), tables[j].file.c_str()) == 0)
                backups[j].clear();
            else if (backups[j].empty())
                ::unlink(tables[j].file.c_str());
        }
        cleanUp();
        throw TableError(tables[i].file.string() + ": cannot replace the table file (" + reason(error) + ")" +
                         (i > 0 ? "; the tables written before it were put back as they were" : ""));
    }
    // Every temporary entry has been cleared by now, so only the backups remain to delete.
    cleanUp();
}

// A column shorter than the row count is refused; a longer one passes, and only its first count
// entries are written.
void requireLength(const fs::path& file, size_t have, size_t count, const char* field) {
    if (have < count)
        throw TableError(file.string() + ": cannot save: field " + field + " has " + std::to_string(have) +
                         " entries for " + std::to_string(count) + " rows");
}

template <class T> void requireFinite(const fs::path& file, const T* data, size_t n, const char* field) {
    if (long row = firstNonFinite(data, n); row >= 0)
        throw TableError(file.string() + ": cannot save: field " + field + " of row " + std::to_string(row) +
                         " is not a finite number");
}

// ---- reading -------------------------------------------------------------------------

class Reader {
public:
    // Reads the whole file into memory and parses the header; any problem throws TableError with
    // the file's path in front.
    Reader(const fs::path& file, const char* magic, const char* kind) : file_(file) {
        std::error_code ec;
        auto size = fs::file_size(file, ec);
        if (ec)
            fail(ec == std::errc::no_such_file_or_directory ? "file is missing"
                                                            : "cannot read it (" + ec.message() + ")");
        std::ifstream in(file, std::ios::binary);
        bytes_.resize(size_t(size));
        in.read(bytes_.data(), std::streamsize(size));
        if (!in) fail("cannot read the file");

        // Checked before any word is read, so a short file gets a message with its size instead of
        // the bare truncated from getArray.
        if (bytes_.size() < kHeaderSize)
            fail("truncated: " + std::to_string(bytes_.size()) + " bytes, shorter than the table header");
        if (std::memcmp(bytes_.data(), magic, 8) != 0)
            fail(std::string("not a ") + kind + " table (wrong magic)");
        pos_ = 8;
        // The version is checked before the count is taken, so a file of another format is never
        // sized from it.
        uint32_t version = word();
        if (version != kTableFormatVersion)
            fail("format version " + std::to_string(version) + ", this program reads version " +
                 std::to_string(kTableFormatVersion) + " (rebuild the tables with astervane-catalog)");
        count_ = word();
        checksum_ = word();
    }

    size_t count() const { return count_; }

    // Checks that the file holds exactly `size` bytes after the header (a fixed layout).
    void expectBody(uint64_t size) const {
        // Computed in 64 bits. With the star layout's 72 bytes per row, 2 rows need exactly 20 +
        // 144 = 164 bytes; both fewer and more fail.
        uint64_t want = kHeaderSize + size;
        if (bytes_.size() < want)
            fail("truncated: " + std::to_string(bytes_.size()) + " bytes where " + std::to_string(count_) +
                 " rows need " + std::to_string(want));
        if (bytes_.size() > want)
            fail("damaged: " + std::to_string(bytes_.size() - want) + " bytes beyond the " +
                 std::to_string(count_) + " rows the header announces");
    }

    // For layouts with a variable tail (names): the fixed part must be there before any
    // array is sized from the header's count.
    void expectAtLeast(uint64_t size) const {
        // Only a lower bound: the length of the names that follow is settled later by getStrings.
        uint64_t want = kHeaderSize + size;
        if (bytes_.size() < want)
            fail("truncated: " + std::to_string(bytes_.size()) + " bytes where " + std::to_string(count_) +
                 " rows need at least " + std::to_string(want));
    }

    // After the layout checks: bytes changed inside a well-formed file show in the checksum.
    void verifyChecksum() const {
        // Sums the same byte range that Writer::bytes summed and compares it with the header's
        // word.
        if (checksum(bytes_.data() + kHeaderSize, bytes_.size() - kHeaderSize) != checksum_)
            fail("damaged: the contents do not match the table's checksum");
    }

    // A value the program computes with that is not a finite number would draw garbage.
    template <class T> void expectFinite(const std::vector<T>& values, size_t n, const char* field) const {
        if (long row = firstNonFinite(values.data(), n); row >= 0)
            fail("damaged: " + std::string(field) + " of row " + std::to_string(row) +
                 " is not a finite number");
    }

    template <class T> void getArray(T* out, size_t n) {
        size_t size = n * sizeof(T);
        // Compares against the remaining bytes instead of adding pos_ + size, which cannot wrap
        // because pos_ never passes the file size.
        if (bytes_.size() - pos_ < size) fail("truncated");
        // The cast lets memcpy fill an array of Vector as well as of plain words.
        if (n) std::memcpy(static_cast<void*>(out), bytes_.data() + pos_, size);
        toFileOrder(out, size / 4);
        pos_ += size;
    }

    // The string block must end the file: offsets start at 0, never decrease, and the last
    // one is the exact number of bytes that follow.
    std::vector<std::string> getStrings(size_t n) {
        // Dividing the remaining bytes by 4 avoids multiplying a huge count from the header, and
        // the check runs before offsets is allocated, so a bad count never sizes a vector.
        if ((bytes_.size() - pos_) / 4 < n + 1) fail("truncated: the name offsets are cut off");
        std::vector<uint32_t> offsets(n + 1);
        getArray(offsets.data(), n + 1);
        // Every byte left after the offsets must belong to the names.
        size_t text = bytes_.size() - pos_;
        if (offsets[0] != 0) fail("damaged: the name offsets do not start at 0");
        for (size_t i = 0; i < n; ++i)
            if (offsets[i + 1] < offsets[i])
                fail("damaged: name offset " + std::to_string(i + 1) + " goes backwards");
        // With the start at 0 and the offsets never decreasing, this bound keeps every offset
        // within text, so the assign calls below stay inside the buffer.
        if (offsets[n] > text)
            fail("truncated: the names need " + std::to_string(offsets[n]) + " bytes, the file has " +
                 std::to_string(text));
        if (offsets[n] < text)
            fail("damaged: " + std::to_string(text - offsets[n]) + " bytes beyond the names");
        std::vector<std::string> strings(n);
        const char* base = bytes_.data() + pos_;
        for (size_t i = 0; i < n; ++i)
            strings[i].assign(base + offsets[i], base + offsets[i + 1]);
        // The names end the file, so the read position moves to its end.
        pos_ = bytes_.size();
        return strings;
    }

    [[noreturn]] void fail(const std::string& what) const { throw TableError(file_.string() + ": " + what); }

private:
    uint32_t word() {
        uint32_t w;
        getArray(&w, 1);
        return w;
    }

    fs::path file_;
    std::vector<char> bytes_;
    size_t pos_ = 0;
    size_t count_ = 0;
    uint32_t checksum_ = 0;
};

// 4 + 11 × 4 + 2 × 12 = 72 bytes per row, in the order starTableBytes writes: hip, the eleven
// float columns, then the two Vector columns.
constexpr uint64_t kStarRowBytes = sizeof(int32_t) + 11 * sizeof(float) + 2 * sizeof(Vector);

// The star table's float fields in their stored order, by name.
template <class Table> auto starFloatFields(Table& t) {
    using Field = std::conditional_t<std::is_const_v<Table>, const std::vector<float>, std::vector<float>>;
    // The one list that drives reading, writing and resize, so the order of entries here is the
    // order of columns in the file; reordering it changes the layout that existing files follow.
    // For a const table the pointers are const, which lets saving use the same list.
    return std::array<std::pair<const char*, Field*>, 11>{{
        {"ra", &t.ra},
        {"dec", &t.dec},
        {"vmag", &t.vmag},
        {"parallax", &t.parallax},
        {"parallaxError", &t.parallaxError},
        {"pmRA", &t.pmRA},
        {"pmDEC", &t.pmDEC},
        {"bv", &t.bv},
        {"vi", &t.vi},
        {"radialVelocity", &t.radialVelocity},
        {"temperature", &t.temperature},
    }};
}

std::vector<char> starTableBytes(const fs::path& file, const StarTable& t) {
    // A negative count is treated as 0 rows.
    size_t n = size_t(std::max(t.count, 0));
    // Every column is checked before the Writer starts, so a bad table throws before anything is
    // serialised or written.
    requireLength(file, t.hip.size(), n, "hip");
    for (auto [name, field] : starFloatFields(t)) {
        requireLength(file, field->size(), n, name);
        requireFinite(file, field->data(), n, name);
    }
    requireLength(file, t.catalogPosition.size(), n, "catalogPosition");
    requireLength(file, t.catalogVelocity.size(), n, "catalogVelocity");
    requireFinite(file, t.catalogPosition.data(), n, "catalogPosition");
    requireFinite(file, t.catalogVelocity.data(), n, "catalogVelocity");

    Writer out(kStarMagic, n);
    out.putArray(t.hip.data(), n);
    for (auto [name, field] : starFloatFields(t))
        out.putArray(field->data(), n);
    out.putArray(t.catalogPosition.data(), n);
    out.putArray(t.catalogVelocity.data(), n);
    return std::move(out).bytes();
}

// The row count comes from the names; every other column must have at least that many entries.
std::vector<char> clusterTableBytes(const fs::path& file, const ClusterTable& t) {
    size_t n = t.clusterName.size();
    requireLength(file, t.clusterPosition.size(), n, "clusterPosition");
    requireLength(file, t.clusterDiameter.size(), n, "clusterDiameter");
    requireLength(file, t.clusterDistance.size(), n, "clusterDistance");
    requireFinite(file, t.clusterPosition.data(), n, "clusterPosition");
    requireFinite(file, t.clusterDiameter.data(), n, "clusterDiameter");
    requireFinite(file, t.clusterDistance.data(), n, "clusterDistance");
    Writer out(kClusterMagic, n);
    out.putArray(t.clusterPosition.data(), n);
    out.putArray(t.clusterDiameter.data(), n);
    out.putArray(t.clusterDistance.data(), n);
    out.putStrings(t.clusterName);
    return std::move(out).bytes();
}

std::vector<char> galaxyTableBytes(const fs::path& file, const GalaxyTable& t) {
    size_t n = t.galaxyName.size();
    requireLength(file, t.galaxyPosition.size(), n, "galaxyPosition");
    requireLength(file, t.galaxySize.size(), n, "galaxySize");
    requireFinite(file, t.galaxyPosition.data(), n, "galaxyPosition");
    requireFinite(file, t.galaxySize.data(), n, "galaxySize");
    Writer out(kGalaxyMagic, n);
    out.putArray(t.galaxyPosition.data(), n);
    out.putArray(t.galaxySize.data(), n);
    out.putStrings(t.galaxyName);
    return std::move(out).bytes();
}

} // namespace

// Every column gets n + 1 slots. The extra slot at index n, past the count rows, gets fixed vmag,
// bv and temperature values; loading fills only the first n entries, so those values stay in place
// after a load.
void StarTable::resize(int n) {
    count = n;
    size_t slots = size_t(n) + 1;
    hip.assign(slots, 0);
    for (auto [name, field] : starFloatFields(*this))
        field->assign(slots, 0.0f);
    catalogPosition.assign(slots, Vector{});
    catalogVelocity.assign(slots, Vector{});
    vmag[n] = -26.74f;
    bv[n] = 0.65f;
    temperature[n] = 5800.0f;
}

// The exact length and the checksum are verified on the raw bytes before resize, so a damaged
// count fails before it can size any column.
StarTable loadStarTable(const fs::path& file) {
    Reader in(file, kStarMagic, "star");
    in.expectBody(in.count() * kStarRowBytes);
    in.verifyChecksum();
    StarTable t;
    size_t n = in.count();
    t.resize(int(n));
    in.getArray(t.hip.data(), n);
    for (auto [name, field] : starFloatFields(t)) {
        in.getArray(field->data(), n);
        // Each column is checked right after it is read, and the error names the column and its
        // first bad row.
        in.expectFinite(*field, n, name);
    }
    in.getArray(t.catalogPosition.data(), n);
    in.getArray(t.catalogVelocity.data(), n);
    in.expectFinite(t.catalogPosition, n, "catalogPosition");
    in.expectFinite(t.catalogVelocity, n, "catalogVelocity");
    return t;
}

// Unlike the star table, the checksum is verified only after the names are parsed, because the
// exact file length is known only then. expectAtLeast runs first, so the columns are not sized
// from a count the file cannot hold.
ClusterTable loadClusterTable(const fs::path& file) {
    Reader in(file, kClusterMagic, "cluster");
    size_t n = in.count();
    // With 3 clusters: 20 + 3 × (12 + 8) + 4 × 4 = 96 bytes at least.
    in.expectAtLeast(n * (sizeof(Vector) + 2 * sizeof(float)) + (n + 1) * sizeof(uint32_t));
    ClusterTable t;
    t.clusterPosition.resize(n);
    t.clusterDiameter.resize(n);
    t.clusterDistance.resize(n);
    in.getArray(t.clusterPosition.data(), n);
    in.getArray(t.clusterDiameter.data(), n);
    in.getArray(t.clusterDistance.data(), n);
    t.clusterName = in.getStrings(n);
    in.verifyChecksum();
    in.expectFinite(t.clusterPosition, n, "clusterPosition");
    in.expectFinite(t.clusterDiameter, n, "clusterDiameter");
    in.expectFinite(t.clusterDistance, n, "clusterDistance");
    return t;
}

GalaxyTable loadGalaxyTable(const fs::path& file) {
    Reader in(file, kGalaxyMagic, "galaxy");
    size_t n = in.count();
    // With 2 galaxies: 20 + 2 × (12 + 4) + 3 × 4 = 64 bytes at least.
    in.expectAtLeast(n * (sizeof(Vector) + sizeof(float)) + (n + 1) * sizeof(uint32_t));
    GalaxyTable t;
    t.galaxyPosition.resize(n);
    t.galaxySize.resize(n);
    in.getArray(t.galaxyPosition.data(), n);
    in.getArray(t.galaxySize.data(), n);
    t.galaxyName = in.getStrings(n);
    in.verifyChecksum();
    in.expectFinite(t.galaxyPosition, n, "galaxyPosition");
    in.expectFinite(t.galaxySize, n, "galaxySize");
    return t;
}

// A single table also goes through replaceAll, so the old file stays in place until the new one is
// fully on disk.
void saveStarTable(const fs::path& file, const StarTable& t) {
    replaceAll({{file, starTableBytes(file, t)}});
}

void saveClusterTable(const fs::path& file, const ClusterTable& t) {
    replaceAll({{file, clusterTableBytes(file, t)}});
}

void saveGalaxyTable(const fs::path& file, const GalaxyTable& t) {
    replaceAll({{file, galaxyTableBytes(file, t)}});
}

// All three tables are serialised and checked before anything is written, and then replaceAll puts
// in place all of them or none.
void saveTables(const fs::path& folder, const StarTable& stars, const ClusterTable& clusters,
                const GalaxyTable& galaxies) {
    std::vector<PendingTable> tables;
    tables.push_back({folder / kStarTableFile, starTableBytes(folder / kStarTableFile, stars)});
    tables.push_back({folder / kClusterTableFile, clusterTableBytes(folder / kClusterTableFile, clusters)});
    tables.push_back({folder / kGalaxyTableFile, galaxyTableBytes(folder / kGalaxyTableFile, galaxies)});
    replaceAll(tables);
}

} // namespace catalog
