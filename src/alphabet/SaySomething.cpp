/*
 * Splits a romaji text into a queue of kana and plays them in turn, timing each clip by adding up
 * frame times against its length. An update takes one step at most: wait out the current clip,
 * start or skip the front kana, or, with the queue empty, split the text if `play` is set. A
 * `play` set while kana are still queued therefore waits until the queue has drained.
 */
#include "alphabet/SaySomething.h"

#include <algorithm>

#include "alphabet/KanaAudioManager.h"
#include "alphabet/KanaHelper.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"

void SaySomething::Update() {
    Tick(engine::Time::GetDeltaTime());
}

void SaySomething::Tick(float deltaTime) {
    if (!kanas.empty()) {
        // The sequence plays on while nothing on screen moves.
        engine::Engine::KeepAwake();
        // With frames of 0.2 s, a 0.5 s clip is released on the third update (0.6) and the next
        // kana starts on the fourth.
        if (currentAudio) {
            elapsedTime += deltaTime;
            if (elapsedTime >= delay)
                currentAudio.reset();
            return;
        }
        KanaAudioManager* manager = KanaAudioManager::GetInstance();
        // The queue is left as it is, so the same kana is tried again on the next update.
        if (manager == nullptr)
            return;
        Kana kana = kanas.front();
        const auto& properties = manager->GetAudioProperties();
        auto found = std::find_if(properties.begin(), properties.end(),
                                  [kana](const KanaAudioProperty& p) { return p.GetKana() == kana; });
        if (found == properties.end() || !found->GetAudioClip()) {
            // Waiting for a recording that does not exist would stall the rest of the text.
            kanas.pop_front();
            return;
        }
        currentAudio = found->GetAudioClip();
        delay = currentAudio->GetLength();
        manager->Play(kana);
        kanas.pop_front();
        elapsedTime = 0.0f;
        return;
    }
    if (play) {
        play = false;
        Split();
    }
}

void SaySomething::Split() {
    std::string buffer;
    for (char c : text) {
        buffer += c;
        Kana kana = KanaHelper::FromRomaji(buffer);
        if (kana != Kana::Unknown) {
            kanas.push_back(kana);
            buffer.clear();
        }
    }
}
