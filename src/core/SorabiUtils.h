#pragma once

#include <chrono>
#include <string>

class SorabiUtils {
public:
    // "01h 05 min", "02h", "03m 07 sec", "03 min", "42 sec".
    static std::string FormatTime(std::chrono::seconds duration);
};
