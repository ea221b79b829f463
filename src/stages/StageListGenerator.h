#pragma once

#include <string>
#include <vector>

#include "stages/BaseStageManager.h"

// Makes the shipped stage lists: generation, then numbering by position, then the JSON text.
// The stage-list tool writes them and a test holds the shipped files to them.
class StageListGenerator {
public:
    struct GeneratedList {
        std::string fileName;  // "KanaLearning", the file under assets/Stages without ".json"
        std::string json;      // the file's whole text
    };

    static std::string Generate(BaseStageManager& list);
    static std::vector<GeneratedList> GenerateAll();
};
