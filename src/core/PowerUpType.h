/*
 * The types by which PowerUpManager finds a power-up.
 */
#pragma once

enum class PowerUpType : int {
    TimeBonus = 1,
    Skip = 2,
};
