#pragma once

#include <deque>
#include <memory>
#include <string>

#include "alphabet/Kana.h"
#include "engine/Component.h"

namespace engine {
class AudioClip;
}

// A designer's pronunciation check: set a romaji text and `play`, and the kana are said one after another,
// each when the previous clip has had its length.
class SaySomething : public engine::Component {
public:
    std::string text;
    bool play = false;

    // The kana still to say.
    const std::deque<Kana>& GetKanas() const { return kanas; }

protected:
    void Update() override;

private:
    void Tick(float deltaTime);
    // Shortest match: "kana" reads か, ん, あ; characters that make no kana at the end are dropped.
    void Split();

    std::deque<Kana> kanas;
    std::shared_ptr<engine::AudioClip> currentAudio;
    float delay = 0.0f;
    float elapsedTime = 0.0f;
};
