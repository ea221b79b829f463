#include <cstdio>

#include "engine/Application.h"

int main() {
    std::printf("Sorabi %s\n", engine::Application::Version().c_str());
    return 0;
}
