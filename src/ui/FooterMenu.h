#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/ScreenFooterButton.h"

// A bar of footer buttons that slide in and out one after another, left to right.
class FooterMenu : public engine::Component {
public:
    static constexpr float StepDelay = 0.2f;

    void AddButton(ScreenFooterButton& button) { buttons.emplace_back(button); }
    void Show();
    void Hide();

private:
    std::vector<engine::Ref<ScreenFooterButton>> buttons;
};
