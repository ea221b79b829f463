/*
 * Opens the statistics screen on a click, passing no parameter.
 */
#include "ui/StatisticsMenuEntry.h"

#include "ui/StatisticsScreen.h"
#include "uikit/UIManager.h"

void StatisticsMenuEntry::OnClick() {
    Com::BriskoGameStudio::UI::UIManager::Show<StatisticsScreen>();
}
