// libFuzzer target for WAV clips: the chunk check, the decoder behind it and the conversion to the
// mixer's format. Built by run-wav-fuzz under ASan and UBSan; its corpus replays in the tests
// (fuzz_replay_wav).
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/Debug.h"
#include "engine/audio/AudioClip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    auto clip = engine::AudioClip::Decode("fuzz.wav", std::span(data, size));
    if (clip == nullptr || clip->GetFrameCount() * 2 > (std::size_t{1} << 28))
        __builtin_trap();
    return 0;
}
