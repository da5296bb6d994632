#include "IniFile.h"

#include "TextFiles.h"

#include <cctype>
#include <charconv>

namespace {

std::string lower(std::string s) {
    for (char& c : s)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

} // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {
    load(path_);
}

bool IniFile::load(const std::filesystem::path& path) {
    path_ = path;
    lines_.clear();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    auto bytes = textfiles::readBytes(path);
    if (!bytes) return false;
    setText(*bytes);
    return true;
}

void IniFile::setText(const std::string& bytes) {
    lines_.clear();
    std::string section;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        Line line;
        if (end == std::string::npos) {
            end = bytes.size();
        } else {
            line.eol = "\n";
        }
        line.bytes = bytes.substr(pos, end - pos);
        pos = end + 1;
        if (!line.bytes.empty() && line.bytes.back() == '\r') {
            line.bytes.pop_back();
            line.eol = "\r" + line.eol;
        }
        if (textfiles::isValidUtf8(line.bytes)) {
            line.text = line.bytes;
        } else {
            // A code page 932 line is written back as UTF-8 when it converts exactly; a line
            // that is neither (a stray byte) is written back as it came.
            line.text = textfiles::cp932ToUtf8(line.bytes);
            line.changed = textfiles::utf8ToCp932(line.text) == line.bytes;
        }
        if (lines_.empty() && line.text.compare(0, 3, "\xEF\xBB\xBF") == 0) line.text.erase(0, 3);

        const std::string t = trim(line.text);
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
        out += l.changed ? l.text : l.bytes;
        out += l.eol;
    }
    return out;
}

bool IniFile::save(std::string* reason) const {
    return saveAs(path_, reason);
}

bool IniFile::saveAs(const std::filesystem::path& path, std::string* reason) const {
    return textfiles::writeAtomically(path, text(), reason);
}

IniFile::Line IniFile::newLine(const std::string& text) const {
    Line line;
    line.text = text;
    line.changed = true;
    // New lines end the way the file's lines end.
    line.eol = !lines_.empty() && lines_.front().eol == "\r\n" ? "\r\n" : "\n";
    return line;
}

const IniFile::Line* IniFile::find(const std::string& section, const std::string& key) const {
    const std::string s = lower(section), k = lower(key);
    for (const Line& l : lines_)
        if (!l.header && l.section == s && l.key == k) return &l;
    return nullptr;
}

bool IniFile::hasKey(const std::string& section, const std::string& key) const {
    return find(section, key) != nullptr;
}

std::string IniFile::readString(const std::string& section, const std::string& key,
                                const std::string& def) const {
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
            if (l.value == value) return; // unchanged: the line stays as it was
            // The key keeps the spelling the file gave it.
            const std::string t = trim(l.text);
            l.text = trim(t.substr(0, t.find('='))) + "=" + value;
            l.value = value;
            l.changed = true;
            return;
        }
        // New keys go after the last non-blank line of the section.
        if (l.header || !trim(l.text).empty()) lastInSection = int(i);
    }
    Line line = newLine(key + "=" + value);
    line.section = s;
    line.key = k;
    line.value = value;
    // A last line without a line end gets one before anything follows it; a lone carriage
    // return at the very end is no line end to a reader, so it becomes CR LF.
    auto endLastLine = [this] {
        if (lines_.empty()) return;
        std::string& eol = lines_.back().eol;
        if (eol.empty())
            eol = newLine("").eol;
        else if (eol == "\r")
            eol = "\r\n";
    };
    if (!sectionSeen) {
        endLastLine();
        if (!lines_.empty() && !trim(lines_.back().text).empty()) {
            Line blank = newLine("");
            blank.section = lines_.back().section;
            lines_.push_back(blank);
        }
        Line header = newLine("[" + section + "]");
        header.section = s;
        header.header = true;
        lines_.push_back(header);
        lines_.push_back(line);
    } else {
        if (lastInSection == int(lines_.size()) - 1) endLastLine();
        lines_.insert(lines_.begin() + lastInSection + 1, line);
    }
}

// Typed writes leave a value alone that already reads as the value written ("7.50" for 7.5,
// "5" for true), so a file keeps the way its author wrote what the program did not change.
void IniFile::writeInteger(const std::string& section, const std::string& key, int value) {
    int held;
    if (const Line* l = find(section, key); l && parseInteger(l->value, held) && held == value) return;
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(const std::string& section, const std::string& key, bool value) {
    int held;
    if (const Line* l = find(section, key); l && parseInteger(l->value, held) && (held != 0) == value) return;
    writeString(section, key, value ? "1" : "0");
}

std::string IniFile::formatFloat(double value) {
    // Locale-independent: the decimal separator is always a point.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

void IniFile::writeFloat(const std::string& section, const std::string& key, double value) {
    const std::string text = formatFloat(value);
    double held;
    // Equal as the writer writes them: the file's text may carry more digits than the value.
    if (const Line* l = find(section, key); l && parseFloat(l->value, held) && formatFloat(held) == text)
        return;
    writeString(section, key, text);
}
