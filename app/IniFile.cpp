#include "IniFile.h"

#include "TextFiles.h"

#include <cctype>
#include <charconv>

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

} // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) { load(path_); }

bool IniFile::load(const std::filesystem::path& path) {
    path_ = path;
    lines_.clear();
    auto text = textfiles::readText(path);
    if (!text) return false;
    setText(*text);
    return true;
}

void IniFile::setText(const std::string& utf8) {
    lines_.clear();
    std::string section;
    size_t pos = 0;
    while (pos < utf8.size()) {
        size_t end = utf8.find('\n', pos);
        if (end == std::string::npos) end = utf8.size();
        std::string raw = utf8.substr(pos, end - pos);
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        pos = end + 1;

        Line line;
        line.raw = raw;
        const std::string t = trim(raw);
        if (t.size() >= 2 && t.front() == '[' && t.find(']') != std::string::npos) {
            section = lower(trim(t.substr(1, t.find(']') - 1)));
            line.header = true;
        } else if (!t.empty() && t[0] != ';' && t[0] != '#' && t.find('=') != std::string::npos) {
            const auto eq = t.find('=');
            line.key = lower(trim(t.substr(0, eq)));
            line.value = trim(t.substr(eq + 1));
            // A value in matching quotes is taken without them.
            if (line.value.size() >= 2 && (line.value.front() == '"' || line.value.front() == '\'') &&
                line.value.back() == line.value.front())
                line.value = line.value.substr(1, line.value.size() - 2);
        }
        line.section = section;
        lines_.push_back(std::move(line));
    }
}

std::string IniFile::text() const {
    std::string out;
    for (const Line& l : lines_) {
        out += l.raw;
        out += '\n';
    }
    return out;
}

bool IniFile::save() const { return saveAs(path_); }

bool IniFile::saveAs(const std::filesystem::path& path) const { return textfiles::writeAtomically(path, text()); }

const IniFile::Line* IniFile::find(const std::string& section, const std::string& key) const {
    const std::string s = lower(section), k = lower(key);
    for (const Line& l : lines_)
        if (!l.header && l.section == s && l.key == k) return &l;
    return nullptr;
}

bool IniFile::hasKey(const std::string& section, const std::string& key) const {
    return find(section, key) != nullptr;
}

std::string IniFile::readString(const std::string& section, const std::string& key, const std::string& def) const {
    const Line* l = find(section, key);
    return l ? l->value : def;
}

bool IniFile::parseInteger(const std::string& text, int& value) {
    const std::string t = trim(text);
    if (t.empty()) return false;
    const char* b = t.data();
    const char* e = t.data() + t.size();
    if (*b == '+') ++b;
    int v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e) return false;
    value = v;
    return true;
}

bool IniFile::parseFloat(const std::string& text, double& value) {
    const std::string t = trim(text);
    if (t.empty()) return false;
    // Plain decimal numbers and the exponent forms the writer produces; no hex, no words.
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
              c == 'E'))
            return false;
    const char* b = t.data();
    const char* e = t.data() + t.size();
    if (*b == '+') ++b;
    double v = 0;
    auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e) return false;
    value = v;
    return true;
}

int IniFile::readInteger(const std::string& section, const std::string& key, int def) const {
    const Line* l = find(section, key);
    int v;
    return l && parseInteger(l->value, v) ? v : def;
}

bool IniFile::readBool(const std::string& section, const std::string& key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::readFloat(const std::string& section, const std::string& key, double def) const {
    const Line* l = find(section, key);
    double v;
    return l && parseFloat(l->value, v) ? v : def;
}

void IniFile::writeString(const std::string& section, const std::string& key, const std::string& value) {
    const std::string s = lower(section), k = lower(key);
    int lastInSection = -1;
    bool sectionSeen = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        Line& l = lines_[i];
        if (l.section != s) continue;
        sectionSeen = true;
        if (!l.header && l.key == k) {
            l.value = value;
            l.raw = key + "=" + value;
            return;
        }
        // New keys go after the last non-blank line of the section.
        if (l.header || !trim(l.raw).empty()) lastInSection = int(i);
    }
    Line line;
    line.raw = key + "=" + value;
    line.section = s;
    line.key = k;
    line.value = value;
    if (!sectionSeen) {
        if (!lines_.empty() && !trim(lines_.back().raw).empty()) {
            Line blank;
            blank.section = lines_.back().section;
            lines_.push_back(blank);
        }
        Line header;
        header.raw = "[" + section + "]";
        header.section = s;
        header.header = true;
        lines_.push_back(header);
        lines_.push_back(line);
    } else {
        lines_.insert(lines_.begin() + lastInSection + 1, line);
    }
}

void IniFile::writeInteger(const std::string& section, const std::string& key, int value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(const std::string& section, const std::string& key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

std::string IniFile::formatFloat(double value) {
    // Locale-independent: the decimal separator is always a point.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

void IniFile::writeFloat(const std::string& section, const std::string& key, double value) {
    writeString(section, key, formatFloat(value));
}
