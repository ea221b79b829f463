#pragma once

#include "engine/GameObject.h"
#include "uikit/UIScreen.h"

// The "KanaTable" and "KanjiTable" screens: every symbol of an alphabet in a scrolling grid.
class TableScreenBuilders {
public:
    static Com::BriskoGameStudio::UI::Screens::UIScreen& BuildKanaTable(engine::GameObject& screenObject);
    static Com::BriskoGameStudio::UI::Screens::UIScreen& BuildKanjiTable(engine::GameObject& screenObject);
};
