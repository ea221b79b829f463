#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "ingame/RomajiPicker.h"

// One of the two stage-mode views of the play screen (learning, time attack): how a round of its kind
// starts, ends and counts.
class InGameUI : public engine::Component {
public:
    RomajiPicker* GetRomajiPicker() const { return romajiPicker.get(); }
    void SetRomajiPicker(std::unique_ptr<RomajiPicker> picker) { romajiPicker = std::move(picker); }

    virtual void Init() {}
    virtual void Show() { GetGameObject().SetActive(true); }
    virtual void Hide() { GetGameObject().SetActive(false); }
    virtual void Play();
    virtual void NextRound() = 0;
    virtual void UpdateRound(const std::string& romaji) = 0;
    virtual bool IsComplete() const = 0;
    virtual bool IsRomajiAvailable(const std::string& romaji) const = 0;
    virtual void OnCorrectAnswer(const std::string& romaji) { PlayKanaSound(romaji); }
    virtual void OnWrongAnswer(const std::string& romaji) { (void)romaji; }
    virtual void OnShowAnimation() {}
    virtual void OnHideAnimation() {}

    // Kana are pronounced; kanji never are.
    static void PlayKanaSound(const std::string& romaji);

private:
    std::unique_ptr<RomajiPicker> romajiPicker;
};
