#pragma once

namespace Com::BriskoGameStudio::UI::Triggers {

// Which overlap notifications a screen sends to the screens beneath it: when it is shown (Start), when it
// is hidden through the manager (End), both or none.
enum class OverlapTrigger { None = 0, Start = 1, End = 2, Both = 3 };

}  // namespace Com::BriskoGameStudio::UI::Triggers
