/*
 * Fixed 32-bit values for how well a symbol is known, rising from Unknown to Learned.
 */
#pragma once

#include <cstdint>

enum class AlphabetSymbolState : std::int32_t { Unknown = 0, Known = 1, Learned = 2 };
