#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A sectioned key-value settings file ("INI" style). Section and key names match without
// regard to case. Rewriting a key with a new value replaces only that line; every other line
// (foreign keys, comments, blank lines, line ends) is written back as it was. Each line is
// read as UTF-8, or as code page 932 when it is not valid UTF-8, so one stray byte never
// garbles the rest of a file. Files are written as UTF-8 (code page 932 lines are converted),
// except that a line that is neither keeps its bytes; writes go through the atomic writer.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::filesystem::path path);

    // Reads the file; a missing or unreadable file, or anything but a plain file (a named
    // pipe would block), gives an empty settings file and false.
    bool load(const std::filesystem::path& path);
    bool load() { return load(path_); }
    // Writes the file; false, with reason when given, when it could not be written.
    bool save(std::string* reason = nullptr) const;
    bool saveAs(const std::filesystem::path& path, std::string* reason = nullptr) const;

    const std::filesystem::path& path() const { return path_; }

    bool hasKey(const std::string& section, const std::string& key) const;
    std::string readString(const std::string& section, const std::string& key, const std::string& def) const;
    // A missing key or a value that does not parse gives def.
    int readInteger(const std::string& section, const std::string& key, int def) const;
    bool readBool(const std::string& section, const std::string& key, bool def) const;
    double readFloat(const std::string& section, const std::string& key, double def) const;

    void writeString(const std::string& section, const std::string& key, const std::string& value);
    void writeInteger(const std::string& section, const std::string& key, int value);
    void writeBool(const std::string& section, const std::string& key, bool value);
    // General format with up to 15 significant digits.
    void writeFloat(const std::string& section, const std::string& key, double value);

    // The file's bytes as save writes them, and the parse of a file's bytes.
    std::string text() const;
    void setText(const std::string& bytes);

    static std::string formatFloat(double value);
    static bool parseFloat(const std::string& text, double& value);
    static bool parseInteger(const std::string& text, int& value);

private:
    struct Line {
        std::string bytes;   // the line as read, written back while it is unchanged
        std::string text;    // its UTF-8 text, written instead once the line changed
        std::string eol;     // "\n", "\r\n", or empty for a last line without one
        std::string section; // section the line belongs to (lower case); header lines too
        std::string key;     // lower-case key for key lines, empty otherwise
        std::string value;
        bool header = false;
        bool changed = false; // written as text (UTF-8) instead of bytes
    };
    const Line* find(const std::string& section, const std::string& key) const;
    // A new line: UTF-8 text with the file's usual line end.
    Line newLine(const std::string& text) const;

    std::filesystem::path path_;
    std::vector<Line> lines_;
};
