#pragma once

// The stage score: one point per correct answer.
class ScoreManager {
public:
    static void IncreaseScore() { ++score; }
    // Never below 0.
    static void DecreaseScore() {
        if (score > 0)
            --score;
    }
    static int GetScore() { return score; }
    static void Reset() { score = 0; }

private:
    static inline int score = 0;
};
