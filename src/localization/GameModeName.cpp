/*
 * Builds a text key from "common." and the mode's name in lower case, then looks that key up.
 */
#include "localization/GameModeName.h"

#include "common/AsciiUtils.h"
#include "localization/LocalizationManager.h"

std::string GameModeName::GetKey(GameMode gameMode) {
    return "common." + AsciiUtils::ToLowerAscii(GameModeExtension::GetName(gameMode));
}

std::string GameModeName::GetText(GameMode gameMode) {
    return LocalizationManager::GetText(GetKey(gameMode));
}
