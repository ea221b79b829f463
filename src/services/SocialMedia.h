/*
 * Numbers the link targets; SocialMediaButton logs the number when unmapped.
 */
#pragma once

#include <cstdint>

enum class SocialMedia : std::int32_t { AppStore = 0, GooglePlay = 1, Instagram = 2, Twitter = 3 };
