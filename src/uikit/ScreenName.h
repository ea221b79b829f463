#pragma once

#include <string>
#include <string_view>

namespace Com::BriskoGameStudio::UI {

// A screen's name as its class declares it (`static constexpr ScreenName Name{"Menu"};`). It is only ever
// made explicitly, so a bare string never reaches the manager: a screen is shown by its class or by its
// constant, and a misspelt one does not build.
class ScreenName {
public:
    constexpr explicit ScreenName(std::string_view name) : name(name) {}

    constexpr std::string_view View() const { return name; }
    std::string ToString() const { return std::string(name); }

    friend constexpr bool operator==(ScreenName a, ScreenName b) { return a.name == b.name; }

private:
    std::string_view name;
};

}  // namespace Com::BriskoGameStudio::UI
