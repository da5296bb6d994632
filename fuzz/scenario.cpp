// Scenario files on arbitrary bytes: decoded as the program decodes its text files, split into
// lines and each line into a label and a constellation-file path, as the main window does.

#include "FrameLoop.h"
#include "TextFiles.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = textfiles::decode(std::string(reinterpret_cast<const char*>(data), size));
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const ScenarioEntry entry = splitScenarioLine(line);
        // Both parts are pieces of the line: the label its start, the path its end.
        if (line.compare(0, entry.label.size(), entry.label) != 0) std::abort();
        if (entry.path.size() > line.size() ||
            line.compare(line.size() - entry.path.size(), entry.path.size(), entry.path) != 0)
            std::abort();
    }
    return 0;
}
