#pragma once

#include "engine/GameObject.h"

class KanaTableScreen;
class KanjiTableScreen;

// The "KanaTable" and "KanjiTable" screens: every symbol of an alphabet in a scrolling grid.
class TableScreenBuilders {
public:
    static KanaTableScreen& BuildKanaTable(engine::GameObject& screenObject);
    static KanjiTableScreen& BuildKanjiTable(engine::GameObject& screenObject);
};
