#pragma once

#include <optional>
#include <string>

#include "alphabet/Kana.h"

class KanaHelper {
public:
    // The member whose lower-cased name equals the lower-cased romaji; Unknown for nothing or no match.
    static Kana FromRomaji(const std::optional<std::string>& romaji);
};
