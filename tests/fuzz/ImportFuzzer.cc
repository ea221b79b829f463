// libFuzzer target for the stage list reader; built by run-import-fuzz, not by CMake.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Debug.h"
#include "stages/KanaStageManagerLearning.h"
#include "stages/KanaStageManagerTimeAttack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Debug::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    KanaStageManagerLearning learning;
    learning.Import(text);
    KanaStageManagerTimeAttack timeAttack;
    timeAttack.Import(text);
    // What was read must write back and read again to the same stages.
    KanaStageManagerTimeAttack again;
    again.Import(*timeAttack.Export());
    if (again.Export() != timeAttack.Export()) __builtin_trap();
    return 0;
}
