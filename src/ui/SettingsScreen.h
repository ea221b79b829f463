#pragma once

#include "engine/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "ui/AudioSetting.h"
#include "ui/GeneralSetting.h"
#include "ui/LanguageSetting.h"
#include "uikit/UIScreen.h"

// Gameplay switches, the leaderboard name, volumes and the interface language; every change applies and is
// stored at once.
class SettingsScreen : public Com::BriskoGameStudio::UI::Screens::UIScreen {
public:
    static constexpr ScreenName Name{"Settings"};
    using UIScreenParameterPtr = Com::BriskoGameStudio::UI::Screens::UIScreenParameterPtr;

    struct Parts {
        engine::Ref<engine::Text> titleText;
        engine::Ref<engine::Text> restoreDefaultButtonText;
        engine::Ref<GeneralSetting> generalSetting;
        engine::Ref<AudioSetting> audioSetting;
        engine::Ref<LanguageSetting> languageSetting;
        engine::Ref<engine::Text> leaderboardNameTitle;
        engine::Ref<engine::InputField> leaderboardName;
    };
    // Filled once by the builder.
    Parts parts;

    void Init() override;
    void Show(UIScreenParameterPtr parameters = nullptr) override;
    // The on-screen back button. It hides the device key's OnBackButtonClick(bool) on purpose: the
    // device key does nothing here.
    void OnBackButtonClick();
    void OnRestoreDefaultButtonClick();
    // Every change of the leaderboard name is kept at once, as every other setting is; an empty box keeps
    // the last name.
    void OnLeaderboardNameChanged(const std::string& name);

private:
    void OnLanguageSelected();
};
