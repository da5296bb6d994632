#include "CatalogTables.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <limits>
#include <unistd.h>
#include <utility>

namespace catalog {

namespace {

static_assert(sizeof(Vector) == 3 * sizeof(float), "Vector is stored as three packed floats");
static_assert(sizeof(float) == 4 && std::numeric_limits<float>::is_iec559, "tables hold IEEE-754 floats");

constexpr char kStarMagic[8] = {'A', 'V', 'S', 'T', 'A', 'R', 'S', '\n'};
constexpr char kClusterMagic[8] = {'A', 'V', 'C', 'L', 'U', 'S', 'T', '\n'};
constexpr char kGalaxyMagic[8] = {'A', 'V', 'G', 'A', 'L', 'A', 'X', '\n'};
constexpr size_t kHeaderSize = 16;

// Files are little-endian; on a big-endian host every 4-byte word is swapped on the way.
void toFileOrder(void* data, size_t words) {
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

// ---- writing -------------------------------------------------------------------------

class Writer {
public:
    Writer(const char* magic, size_t count) {
        bytes_.insert(bytes_.end(), magic, magic + 8);
        putWord(kTableFormatVersion);
        putWord(uint32_t(count));
    }

    template <class T> void putArray(const T* data, size_t n) {
        static_assert(sizeof(T) % 4 == 0);
        size_t at = bytes_.size();
        bytes_.resize(at + n * sizeof(T));
        if (n) std::memcpy(bytes_.data() + at, data, n * sizeof(T));
        toFileOrder(bytes_.data() + at, n * sizeof(T) / 4);
    }

    // Offsets (n + 1 words) then the bytes of every string, so each name stays whole.
    void putStrings(const std::vector<std::string>& strings) {
        std::vector<uint32_t> offsets{0};
        for (const auto& s : strings)
            offsets.push_back(offsets.back() + uint32_t(s.size()));
        putArray(offsets.data(), offsets.size());
        for (const auto& s : strings)
            bytes_.insert(bytes_.end(), s.begin(), s.end());
    }

    // Writes beside the target and renames over it, so a reader never sees half a file.
    void commit(const std::filesystem::path& file) const {
        auto temp = file;
        temp += ".tmp" + std::to_string(getpid());
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(bytes_.data(), std::streamsize(bytes_.size()));
            out.close();
            if (!out) {
                std::error_code ec;
                std::filesystem::remove(temp, ec);
                throw TableError(file.string() + ": cannot write the table file");
            }
        }
        std::error_code ec;
        std::filesystem::rename(temp, file, ec);
        if (ec) {
            std::filesystem::remove(temp, ec);
            throw TableError(file.string() + ": cannot replace the table file (" + ec.message() + ")");
        }
    }

private:
    void putWord(uint32_t w) { putArray(&w, 1); }
    std::vector<char> bytes_;
};

void requireLength(const std::filesystem::path& file, size_t have, size_t count, const char* field) {
    if (have < count)
        throw TableError(file.string() + ": cannot save: field " + field + " has " + std::to_string(have) +
                         " entries for " + std::to_string(count) + " rows");
}

// ---- reading -------------------------------------------------------------------------

class Reader {
public:
    Reader(const std::filesystem::path& file, const char* magic, const char* kind) : file_(file) {
        std::error_code ec;
        auto size = std::filesystem::file_size(file, ec);
        if (ec)
            fail(ec == std::errc::no_such_file_or_directory ? "file is missing"
                                                            : "cannot read it (" + ec.message() + ")");
        std::ifstream in(file, std::ios::binary);
        bytes_.resize(size_t(size));
        in.read(bytes_.data(), std::streamsize(size));
        if (!in) fail("cannot read the file");

        if (bytes_.size() < kHeaderSize)
            fail("truncated: " + std::to_string(bytes_.size()) + " bytes, shorter than the table header");
        if (std::memcmp(bytes_.data(), magic, 8) != 0)
            fail(std::string("not a ") + kind + " table (wrong magic)");
        pos_ = 8;
        uint32_t version = word();
        if (version != kTableFormatVersion)
            fail("format version " + std::to_string(version) + ", this program reads version " +
                 std::to_string(kTableFormatVersion) + " (rebuild the tables with astervane-catalog)");
        count_ = word();
    }

    size_t count() const { return count_; }

    // Checks that the file holds exactly `size` bytes after the header (a fixed layout).
    void expectBody(uint64_t size) const {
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
        uint64_t want = kHeaderSize + size;
        if (bytes_.size() < want)
            fail("truncated: " + std::to_string(bytes_.size()) + " bytes where " + std::to_string(count_) +
                 " rows need at least " + std::to_string(want));
    }

    template <class T> void getArray(T* out, size_t n) {
        size_t size = n * sizeof(T);
        if (bytes_.size() - pos_ < size) fail("truncated");
        if (n) std::memcpy(static_cast<void*>(out), bytes_.data() + pos_, size);
        toFileOrder(out, size / 4);
        pos_ += size;
    }

    // The string block must end the file: offsets start at 0, never decrease, and the last
    // one is the exact number of bytes that follow.
    std::vector<std::string> getStrings(size_t n) {
        if ((bytes_.size() - pos_) / 4 < n + 1) fail("truncated: the name offsets are cut off");
        std::vector<uint32_t> offsets(n + 1);
        getArray(offsets.data(), n + 1);
        size_t text = bytes_.size() - pos_;
        if (offsets[0] != 0) fail("damaged: the name offsets do not start at 0");
        for (size_t i = 0; i < n; ++i)
            if (offsets[i + 1] < offsets[i])
                fail("damaged: name offset " + std::to_string(i + 1) + " goes backwards");
        if (offsets[n] > text)
            fail("truncated: the names need " + std::to_string(offsets[n]) + " bytes, the file has " +
                 std::to_string(text));
        if (offsets[n] < text)
            fail("damaged: " + std::to_string(text - offsets[n]) + " bytes beyond the names");
        std::vector<std::string> strings(n);
        const char* base = bytes_.data() + pos_;
        for (size_t i = 0; i < n; ++i)
            strings[i].assign(base + offsets[i], base + offsets[i + 1]);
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

    std::filesystem::path file_;
    std::vector<char> bytes_;
    size_t pos_ = 0;
    size_t count_ = 0;
};

constexpr uint64_t kStarRowBytes = sizeof(int32_t) + 11 * sizeof(float) + 2 * sizeof(Vector);

} // namespace

void StarTable::resize(int n) {
    count = n;
    size_t slots = size_t(n) + 1;
    hip.assign(slots, 0);
    for (auto* field : {&ra, &dec, &vmag, &parallax, &parallaxError, &pmRA, &pmDEC, &bv, &vi, &radialVelocity,
                        &temperature})
        field->assign(slots, 0.0f);
    catalogPosition.assign(slots, Vector{});
    catalogVelocity.assign(slots, Vector{});
    vmag[n] = -26.74f;
    bv[n] = 0.65f;
    temperature[n] = 5800.0f;
}

StarTable loadStarTable(const std::filesystem::path& file) {
    Reader in(file, kStarMagic, "star");
    in.expectBody(in.count() * kStarRowBytes);
    StarTable t;
    size_t n = in.count();
    t.resize(int(n));
    in.getArray(t.hip.data(), n);
    for (auto* field : {&t.ra, &t.dec, &t.vmag, &t.parallax, &t.parallaxError, &t.pmRA, &t.pmDEC, &t.bv,
                        &t.vi, &t.radialVelocity, &t.temperature})
        in.getArray(field->data(), n);
    in.getArray(t.catalogPosition.data(), n);
    in.getArray(t.catalogVelocity.data(), n);
    return t;
}

void saveStarTable(const std::filesystem::path& file, const StarTable& t) {
    size_t n = size_t(std::max(t.count, 0));
    requireLength(file, t.hip.size(), n, "hip");
    const std::pair<const char*, const std::vector<float>*> floats[] = {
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
    };
    for (auto [name, field] : floats)
        requireLength(file, field->size(), n, name);
    requireLength(file, t.catalogPosition.size(), n, "catalogPosition");
    requireLength(file, t.catalogVelocity.size(), n, "catalogVelocity");

    Writer out(kStarMagic, n);
    out.putArray(t.hip.data(), n);
    for (auto [name, field] : floats)
        out.putArray(field->data(), n);
    out.putArray(t.catalogPosition.data(), n);
    out.putArray(t.catalogVelocity.data(), n);
    out.commit(file);
}

ClusterTable loadClusterTable(const std::filesystem::path& file) {
    Reader in(file, kClusterMagic, "cluster");
    size_t n = in.count();
    in.expectAtLeast(n * (sizeof(Vector) + 2 * sizeof(float)) + (n + 1) * sizeof(uint32_t));
    ClusterTable t;
    t.clusterPosition.resize(n);
    t.clusterDiameter.resize(n);
    t.clusterDistance.resize(n);
    in.getArray(t.clusterPosition.data(), n);
    in.getArray(t.clusterDiameter.data(), n);
    in.getArray(t.clusterDistance.data(), n);
    t.clusterName = in.getStrings(n);
    return t;
}

void saveClusterTable(const std::filesystem::path& file, const ClusterTable& t) {
    size_t n = t.clusterName.size();
    requireLength(file, t.clusterPosition.size(), n, "clusterPosition");
    requireLength(file, t.clusterDiameter.size(), n, "clusterDiameter");
    requireLength(file, t.clusterDistance.size(), n, "clusterDistance");
    Writer out(kClusterMagic, n);
    out.putArray(t.clusterPosition.data(), n);
    out.putArray(t.clusterDiameter.data(), n);
    out.putArray(t.clusterDistance.data(), n);
    out.putStrings(t.clusterName);
    out.commit(file);
}

GalaxyTable loadGalaxyTable(const std::filesystem::path& file) {
    Reader in(file, kGalaxyMagic, "galaxy");
    size_t n = in.count();
    in.expectAtLeast(n * (sizeof(Vector) + sizeof(float)) + (n + 1) * sizeof(uint32_t));
    GalaxyTable t;
    t.galaxyPosition.resize(n);
    t.galaxySize.resize(n);
    in.getArray(t.galaxyPosition.data(), n);
    in.getArray(t.galaxySize.data(), n);
    t.galaxyName = in.getStrings(n);
    return t;
}

void saveGalaxyTable(const std::filesystem::path& file, const GalaxyTable& t) {
    size_t n = t.galaxyName.size();
    requireLength(file, t.galaxyPosition.size(), n, "galaxyPosition");
    requireLength(file, t.galaxySize.size(), n, "galaxySize");
    Writer out(kGalaxyMagic, n);
    out.putArray(t.galaxyPosition.data(), n);
    out.putArray(t.galaxySize.data(), n);
    out.putStrings(t.galaxyName);
    out.commit(file);
}

} // namespace catalog
