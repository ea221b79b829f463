/*
 * Joins two pasted columns line by line and logs the result: Concat splits both with SplitLines,
 * stops if the counts differ, and appends each lower-cased value to its key.
 */
#include "localization/LocalizationTextConcat.h"

#include "engine/Debug.h"
#include "engine/IcuLibrary.h"

namespace {

// By the rules of the writer's own locale.
std::string ToLower(const std::string& text) {
    const engine::IcuLibrary* icu = engine::IcuLibrary::Get();
    // Without ICU the value keeps its case.
    return icu != nullptr ? icu->ToLower(text, nullptr) : text;
}

}  // namespace

std::vector<std::string> LocalizationTextConcat::SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            // The rest after the last newline is a line too: "a\n" gives "a" and "", and empty
            // text gives one empty line.
            lines.push_back(text.substr(start));
            return lines;
        }
        std::size_t cut = end > start && text[end - 1] == '\r' ? end - 1 : end;
        lines.push_back(text.substr(start, cut - start));
        start = end + 1;
    }
}

void LocalizationTextConcat::Concat() const {
    std::vector<std::string> keys = SplitLines(text01);
    std::vector<std::string> values = SplitLines(text02);
    if (keys.size() != values.size()) {
        engine::Debug::LogError("Foram encontradas " + std::to_string(keys.size()) + " chaves e " +
                                std::to_string(values.size()) + " valores.");
        return;
    }
    std::string joined;
    // No "=" is added here; the key line has to end with it.
    for (std::size_t i = 0; i < keys.size(); ++i)
        joined += keys[i] + ToLower(values[i]) + "\n";
    engine::Debug::Log(joined);
}
