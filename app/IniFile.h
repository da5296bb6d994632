#pragma once

#include <filesystem>
#include <string>
#include <vector>

// A sectioned key-value settings file ("INI" style). Section and key names match without
// regard to case. Rewriting a key replaces only that line; foreign keys, comments and blank
// lines are kept. Files are read as UTF-8, or as code page 932 when they are not valid
// UTF-8, and written as UTF-8 through a temporary file renamed over the old one.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::filesystem::path path);

    // Reads the file; a missing or unreadable file gives an empty settings file.
    bool load(const std::filesystem::path& path);
    bool load() { return load(path_); }
    // Writes the file; returns false when it could not be written.
    bool save() const;
    bool saveAs(const std::filesystem::path& path) const;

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

    std::string text() const;
    void setText(const std::string& utf8);

    static std::string formatFloat(double value);
    static bool parseFloat(const std::string& text, double& value);
    static bool parseInteger(const std::string& text, int& value);

private:
    struct Line {
        std::string raw;     // the line as read, for everything but key lines that changed
        std::string section; // section the line belongs to (lower case); header lines too
        std::string key;     // lower-case key for key lines, empty otherwise
        std::string value;
        bool header = false;
    };
    const Line* find(const std::string& section, const std::string& key) const;

    std::filesystem::path path_;
    std::vector<Line> lines_;
};
