#pragma once

#include "common/GameMode.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

// The table button's icon: a symbol of the current alphabet.
class KanaKanjiTableIconButton : public engine::Component {
public:
    void SetIconText(engine::Text* text) { iconText.Reset(text); }

    virtual void Show(GameMode gameMode);
    void Hide();

protected:
    engine::Ref<engine::Text> iconText;
};

// The same with a caption naming the table.
class KanaKanjiTableButton : public KanaKanjiTableIconButton {
public:
    void SetKanaKanjiNameText(engine::Text* text) { kanaKanjiNameText.Reset(text); }

    void Show(GameMode gameMode) override;

private:
    engine::Ref<engine::Text> kanaKanjiNameText;
};
