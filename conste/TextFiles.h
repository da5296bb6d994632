#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Text files the program reads and writes (constellation, star-name, settings and scenario
// files). They are written as UTF-8. When a file is not valid UTF-8 it is taken as code
// page 932 (Shift-JIS), so files made on Japanese Windows systems still open.
namespace textfiles {

bool isValidUtf8(const std::string& bytes);
std::string cp932ToUtf8(const std::string& bytes);
std::string utf8ToCp932(const std::string& utf8);
// UTF-8 text of the bytes of a file (a UTF-8 byte-order mark is dropped).
std::string decode(const std::string& bytes);

// The file's whole content, or nothing when it cannot be read.
std::optional<std::string> readBytes(const std::filesystem::path& path);
// readBytes + decode.
std::optional<std::string> readText(const std::filesystem::path& path);
// Writes bytes to path through a temporary file in the same folder, synced to disk and
// renamed over the old file, so a crash never leaves a half-written file. A symbolic link is
// followed and its target replaced (the link stays); the new file keeps the old one's
// permissions. A read-only file, a folder or anything but a plain file is not replaced.
// On failure the old file is untouched, and reason (when given) receives why, in words a
// message box can show.
bool writeAtomically(const std::filesystem::path& path, const std::string& bytes,
                     std::string* reason = nullptr);

} // namespace textfiles
