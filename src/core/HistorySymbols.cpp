/*
 * Translates between a symbol's romaji or written form and its row number in the mode's table.
 * Lookups in both directions go through TableOf, which picks one of three tables by ModeIndex. The
 * tables are filled once from the alphabet classes, so a row number keeps its meaning for the
 * whole run.
 */
#include "core/HistorySymbols.h"

#include <array>

#include "alphabet/Hiragana.h"
#include "alphabet/Kanji.h"
#include "alphabet/KanjiSymbolExtension.h"
#include "alphabet/Katakana.h"

namespace {

struct Table {
    std::vector<std::string> romaji;
    std::vector<std::string> symbols;
};

Table KanaTable(const std::vector<KanaProperty>& rows) {
    Table table;
    for (const KanaProperty& row : rows) {
        table.romaji.push_back(row.GetRomaji());
        table.symbols.push_back(row.GetSymbol());
    }
    return table;
}

const Table& TableOf(GameMode gameMode) {
    // Filled on the first call and constant afterwards, so the references RomajiAt and SymbolAt
    // return stay valid. The order of the array must match ModeIndex.
    static const std::array<Table, HistorySymbols::ModeCount> tables = [] {
        std::array<Table, HistorySymbols::ModeCount> all{KanaTable(Hiragana::KanaProperties()),
                                                         KanaTable(Katakana::KanaProperties()), Table{}};
        for (const KanjiProperty& row : Kanji::kanjiProperties()) {
            // Both columns grow together, so one index reads the same kanji in either.
            all[2].romaji.push_back(KanjiSymbolExtension::GetName(row.GetKanjiSymbol()));
            all[2].symbols.push_back(row.GetSymbol());
        }
        return all;
    }();
    return tables[static_cast<std::size_t>(HistorySymbols::ModeIndex(gameMode))];
}

// A linear scan: the first match wins if a value occurs twice.
int Find(const std::vector<std::string>& column, std::string_view value) {
    for (std::size_t i = 0; i < column.size(); ++i) {
        if (column[i] == value)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

int HistorySymbols::ModeIndex(GameMode gameMode) {
    if (gameMode == GameMode::Hiragana)
        return 0;
    if (gameMode == GameMode::Katakana)
        return 1;
    return 2;
}

GameMode HistorySymbols::ModeAt(int modeIndex) {
    return modeIndex == 0 ? GameMode::Hiragana : modeIndex == 1 ? GameMode::Katakana : GameMode::Kanji;
}

int HistorySymbols::Count(GameMode gameMode) {
    return static_cast<int>(TableOf(gameMode).romaji.size());
}

int HistorySymbols::IndexOf(GameMode gameMode, std::string_view romaji) {
    return Find(TableOf(gameMode).romaji, romaji);
}

int HistorySymbols::IndexOfSymbol(GameMode gameMode, std::string_view symbol) {
    return Find(TableOf(gameMode).symbols, symbol);
}

const std::string& HistorySymbols::RomajiAt(GameMode gameMode, int index) {
    // at() throws std::out_of_range for a bad row; a -1 from IndexOf becomes a huge size_t and
    // throws too.
    return TableOf(gameMode).romaji.at(static_cast<std::size_t>(index));
}

const std::string& HistorySymbols::SymbolAt(GameMode gameMode, int index) {
    return TableOf(gameMode).symbols.at(static_cast<std::size_t>(index));
}
