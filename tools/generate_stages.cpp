// Writes the four stage lists the game plays, made by the game's own generators and numbered by position.
// Usage: generate_stages [output-directory]   (default: the repository's assets/Stages)

#include <filesystem>
#include <fstream>
#include <iostream>

#include "stages/StageListGenerator.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const fs::path output = argc > 1 ? fs::path(argv[1]) : fs::path(SORABI_ASSETS_SOURCE_DIR) / "Stages";
    std::error_code ec;
    fs::create_directories(output, ec);
    if (ec) {
        std::cerr << "generate_stages: cannot create " << output << ": " << ec.message() << '\n';
        return 1;
    }
    for (const auto& list : StageListGenerator::GenerateAll()) {
        const fs::path file = output / (list.fileName + ".json");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << list.json;
        out.close();
        if (!out) {
            std::cerr << "generate_stages: cannot write " << file << '\n';
            return 1;
        }
        std::cout << file.string() << '\n';
    }
    return 0;
}
