// SPDX-License-Identifier: GPL-3.0-or-later
// The one writer of the program's files: a file is replaced whole or not at all, every
// failure says why, links are written through, and read-only files are respected.
#include "TestSupport.h"
#include "TextFiles.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

void spit(const fs::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary) << s;
}
std::string slurp(const fs::path& p) {
    // An unreadable file compares unequal to any expected contents instead of throwing.
    return textfiles::readBytes(p).value_or("<unreadable>");
}
int filesIn(const fs::path& dir) {
    // Every entry counts, including folders, so a leftover temporary of any kind changes the
    // number.
    int n = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir))
        ++n;
    return n;
}

} // namespace

TEST(AtomicWrite, FailuresLeaveTheOldFileAndSayWhy) {
    const struct {
        const char* name;
        // Prepares the case in dir and returns the path to write.
        std::function<fs::path(const fs::path& dir)> setup;
    } cases[] = {
        {"read-only folder",
         [](const fs::path& dir) {
             spit(dir / "a.INI", "old");
             // Without write permission on the folder, nothing new can be created in it,
             // temporaries included.
             fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
             return dir / "a.INI";
         }},
        {"read-only file",
         [](const fs::path& dir) {
             spit(dir / "a.INI", "old");
             fs::permissions(dir / "a.INI", fs::perms::owner_read | fs::perms::group_read);
             return dir / "a.INI";
         }},
        {"file replaced by a folder",
         [](const fs::path& dir) {
             // A folder with contents stands where the file should be, so it can be neither opened
             // as a file nor replaced by a rename.
             fs::create_directory(dir / "a.INI");
             spit(dir / "a.INI" / "inside", "old");
             return dir / "a.INI";
         }},
        {"named pipe",
         [](const fs::path& dir) {
             // A named pipe at the path must be refused and must still be a pipe afterwards, as
             // the type check below requires.
             mkfifo((dir / "a.INI").c_str(), 0644);
             return dir / "a.INI";
         }},
        {"missing folder", [](const fs::path& dir) { return dir / "gone" / "a.INI"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a folder of its own, so entry counts and permissions from one case do not
        // affect the next.
        const fs::path dir = testsupport::tempDir("atomic-fail");
        const fs::path path = c.setup(dir);
        // symlink_status looks at the path itself, so a pipe or folder is compared as what it is.
        const fs::file_type before = fs::symlink_status(path).type();
        // Old contents are compared only where a regular file stood.
        const std::string oldBytes = fs::is_regular_file(path) ? slurp(path) : "";
        const int filesBefore = filesIn(dir);
        std::string reason;
        {
            testsupport::PermissionsBind bind;
            EXPECT_FALSE(textfiles::writeAtomically(path, "new contents", &reason));
        }
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(fs::symlink_status(path).type(), before);
        if (before == fs::file_type::regular) {
            EXPECT_EQ(slurp(path), oldBytes);
        }
        // Write permission is given back first so the folder can be listed, and later removed,
        // after the read-only folder case.
        fs::permissions(dir, fs::perms::owner_all);
        EXPECT_EQ(filesIn(dir), filesBefore) << "no temporary file is left behind";
    }
}

TEST(AtomicWrite, AFullDiskIsReportedAndTheOldFileStays) {
    const fs::path dir = testsupport::tempDir("atomic-full");
    const fs::path path = dir / "a.INI";
    spit(path, "old contents");
    // A child process whose files may not grow past 1 KiB stands for a full disk.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // With SIGXFSZ ignored, writing past the limit makes the write call fail with an error
        // instead of killing the child, so writeAtomically sees the failure.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string reason;
        // 100000 bytes is far beyond the 1024-byte limit, so the write must fail partway.
        const bool written = textfiles::writeAtomically(path, std::string(100000, 'x'), &reason);
        const std::string report = (written ? "written" : "failed: ") + reason;
        // _exit leaves the child without running the parent's test teardown; exit code 2 marks a
        // failed report.
        if (write(pipeEnds[1], report.data(), report.size()) < 0) _exit(2);
        _exit(0);
    }
    // The parent closes its write end, so read returns 0 rather than waiting forever if the child
    // dies without reporting.
    close(pipeEnds[1]);
    char buffer[512] = {};
    const ssize_t n = read(pipeEnds[0], buffer, sizeof buffer - 1);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_GT(n, 0);
    const std::string report(buffer, size_t(n));
    // A match at position 0 means the report starts with "failed: ".
    EXPECT_EQ(report.rfind("failed: ", 0), 0u) << report;
    // More than the 8 bytes of "failed: " means the reason is not empty.
    EXPECT_GT(report.size(), 8u) << "the failure names its reason";
    EXPECT_EQ(slurp(path), "old contents");
    EXPECT_EQ(filesIn(dir), 1);
}

TEST(AtomicWrite, WritesThroughLinksAndKeepsPermissions) {
    const fs::path dir = testsupport::tempDir("atomic-link");
    fs::create_directory(dir / "real");
    spit(dir / "real" / "settings.INI", "old");
    fs::permissions(dir / "real" / "settings.INI", fs::perms::owner_read | fs::perms::owner_write);
    // The link target is relative, so it resolves against the link's own folder.
    fs::create_symlink("real/settings.INI", dir / "link.INI");

    std::string reason;
    ASSERT_TRUE(textfiles::writeAtomically(dir / "link.INI", "new", &reason)) << reason;
    EXPECT_TRUE(fs::is_symlink(dir / "link.INI")) << "the link stays a link";
    EXPECT_EQ(slurp(dir / "real" / "settings.INI"), "new");
    // The 0600 mode of the target survives the replacement.
    EXPECT_EQ(fs::status(dir / "real" / "settings.INI").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // Only settings.INI remains in the real folder: the temporary was made and renamed there, or
    // removed.
    EXPECT_EQ(filesIn(dir / "real"), 1);

    // A new file is made where none was.
    ASSERT_TRUE(textfiles::writeAtomically(dir / "fresh.avp", "x", &reason)) << reason;
    EXPECT_EQ(slurp(dir / "fresh.avp"), "x");
}
