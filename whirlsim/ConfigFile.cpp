#include "ConfigFile.h"

#include <fstream>
#include <limits>

void ConfigFile::BindInt(const std::string& key, int* value) {
    handlers_[key] = [value](std::istream& in) {
        int read = 0;
        if (!(in >> read)) return false;
        *value = read;
        return true;
    };
}

void ConfigFile::BindReal(const std::string& key, double* value) {
    handlers_[key] = [value](std::istream& in) {
        double read = 0;
        if (!(in >> read)) return false;
        *value = read;
        return true;
    };
}

void ConfigFile::Read(std::istream& in) const {
    while (in.good()) {
        // The key runs up to the next colon; line ends do not end it, so a line without a colon
        // becomes the front of the next key.
        std::string key;
        bool colon = false;
        for (int c; key.size() < kMaxKeyLength && (c = in.get()) != std::char_traits<char>::eof();) {
            if (c == ':') {
                colon = true;
                break;
            }
            key.push_back(static_cast<char>(c));
        }
        if (key.empty() && !colon) return;
        if (colon) {
            auto handler = handlers_.find(key);
            if (handler != handlers_.end() && !handler->second(in)) return;
        }
        in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
}

bool ConfigFile::ReadFile(const std::string& path) const {
    std::ifstream in(path);
    if (!in) return false;
    Read(in);
    return true;
}
