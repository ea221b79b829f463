#pragma once

#include <memory>

namespace Com::BriskoGameStudio::UI::Screens {

// What a screen is shown with. Each screen that needs input defines its own immutable class deriving from
// this; the manager stores and hands the object back without looking into it.
class IUIScreenParameter {
public:
    virtual ~IUIScreenParameter() = default;
};

// Shared, so going back hands a screen the very object it was shown with.
using UIScreenParameterPtr = std::shared_ptr<const IUIScreenParameter>;

}  // namespace Com::BriskoGameStudio::UI::Screens
