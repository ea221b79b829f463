#pragma once

#include <cstddef>
#include <string_view>

namespace protocol {

// How deep arrays and objects nest in a JSON text, counted without parsing it. The reader itself copes
// with any depth, but writing, copying or comparing a value walks it recursively, so a text nested
// tens of thousands deep ends the process on a stack overflow. Readers of files and answers ask here
// first and refuse what nests past what they could ever mean.
class JsonDepth {
public:
    // Deep enough for any file or answer of the game; the deepest real one nests four levels.
    static constexpr int LIMIT = 64;

    static bool Within(std::string_view text, int limit = LIMIT) {
        int depth = 0;
        bool inString = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (inString) {
                if (c == '\\')
                    ++i;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '[' || c == '{') {
                if (++depth > limit)
                    return false;
            } else if (c == ']' || c == '}') {
                --depth;
            }
        }
        return true;
    }
};

}  // namespace protocol
