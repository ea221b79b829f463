#pragma once

#include <deque>
#include <string>

#include "engine/Component.h"

// The on-screen debug console of development builds: keeps the latest engine log lines for display.
// In the shipped program it hides and destroys its own object as soon as it is created.
class DebugTool : public engine::Component {
public:
    static constexpr std::size_t MaxLines = 100;

    ~DebugTool() override;
    const std::deque<std::string>& GetLines() const { return lines; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StopListening();

    std::deque<std::string> lines;
    int sinkId = -1;
};
