#pragma once

#include <functional>
#include <istream>
#include <map>
#include <string>

// Reader for config.ini: lines of a key, a colon and a number. Keys are bound to typed variables;
// unknown keys are skipped with the rest of their line.
class ConfigFile {
public:
    void BindInt(const std::string& key, int* value);
    void BindReal(const std::string& key, double* value);

    // Reads until the end of the stream, or until a known key's value is not a number.
    void Read(std::istream& in) const;
    // A missing file leaves every bound variable as it was. Returns whether the file was opened.
    bool ReadFile(const std::string& path) const;

    // Longest key read; the rest of a longer one is taken as the start of the next key.
    static constexpr std::size_t kMaxKeyLength = 3999;

private:
    std::map<std::string, std::function<bool(std::istream&)>> handlers_;
};
