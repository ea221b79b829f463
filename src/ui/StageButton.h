#pragma once

#include <memory>

#include "common/GameMode.h"
#include "common/PoolableObject.h"
#include "common/StageMode.h"
#include "engine/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ingame/Star.h"

// One numbered button of the stage list, re-labelled and moved as the list scrolls: an open stage shows its
// number and stars, a locked one a lock.
class StageButton : public PoolableObject {
public:
    struct Parts {
        engine::Ref<engine::Image> image;
        engine::Ref<engine::Text> numberText;
        std::shared_ptr<engine::Sprite> defaultImage;
        std::shared_ptr<engine::Sprite> lockedImage;
        engine::Color defaultColor;
        engine::Color lockedColor;
        engine::Ref<engine::GameObject> lockImage;
        engine::Ref<StarController> starController;
    };
    // Filled once by the builder.
    Parts parts;

    void Init(GameMode gameMode, StageMode stageMode, int stageNumber, bool locked, bool animateVisibleStars);
    // The same with the stars already read, so a scrolling list does not ask the store on every row.
    void Init(int stageNumber, bool locked, bool animateVisibleStars, int stars);
    void Show();
    void Hide();
    bool IsVisible() const;
    int GetStageNumber() const { return stageNumber; }
    bool IsLocked() const { return locked; }
    float GetPositionX() const;
    void SetPosition(float x, float y);
    float GetWidth() const;
    float GetHeight() const;
    void OnClick();

private:
    int stageNumber = 0;
    bool locked = false;
    // The label's digits, kept so re-labelling writes into the same text without a new string.
    char digits[12] = {};
};
