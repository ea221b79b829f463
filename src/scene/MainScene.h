#pragma once

#include <span>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "uikit/OverlapTrigger.h"
#include "uikit/ScreenName.h"
#include "uikit/UIScreen.h"

// The main scene as the designer laid it out: the scene's managers first, then the UIManager with every
// screen under it in sibling order (popups after the full screens they cover).
class MainScene {
public:
    static constexpr const char* Name = "Main";
    static constexpr const char* UIManagerName = "UIManager";

    // A screen's designer flags; the screen's builder wires the rest (its widgets, a safe-area frame).
    struct ScreenDesign {
        bool isPopup = false;
        bool enableDeviceBackButton = false;
        bool isStackable = true;
        bool safeAreaEnabled = false;
        Com::BriskoGameStudio::UI::Triggers::OverlapTrigger overlapTriggerFired =
            Com::BriskoGameStudio::UI::Triggers::OverlapTrigger::Both;
    };
    // Fills the screen's object, already named and stretched over the canvas: adds the screen component
    // (and its widgets) and returns it.
    using ScreenBuilder = Com::BriskoGameStudio::UI::Screens::UIScreen& (*)(engine::GameObject& screenObject);
    struct ScreenRow {
        Com::BriskoGameStudio::UI::ScreenName name;
        // Nullptr while the screen does not exist yet: it is left out, and showing it logs the manager's
        // warning.
        ScreenBuilder build;
        ScreenDesign design;
    };
    // The row of a screen class and its builder: the object takes the class's own name, and a builder
    // that makes another class does not build.
    template <class Screen, Screen& (*Builder)(engine::GameObject&)>
    static constexpr ScreenRow Row(ScreenDesign design) {
        return {Screen::Name, &BuildAs<Screen, Builder>, design};
    }
    // A root object made before the screens, so the screens find it when they register.
    struct SceneObjectRow {
        const char* name;
        void (*build)(engine::GameObject& object);
    };

    static void Build(engine::Scene& scene);

    static std::span<const ScreenRow> GetScreens();
    static std::span<const SceneObjectRow> GetSceneObjects();
    // The row of a screen name, or nullptr.
    static const ScreenRow* FindScreen(Com::BriskoGameStudio::UI::ScreenName name);
    // Builds one screen as the main scene does, flags applied, under the parent.
    static Com::BriskoGameStudio::UI::Screens::UIScreen* BuildScreen(const ScreenRow& row,
                                                                     engine::GameObject& parent);

private:
    template <class Screen, Screen& (*Builder)(engine::GameObject&)>
    static Com::BriskoGameStudio::UI::Screens::UIScreen& BuildAs(engine::GameObject& screenObject) {
        return Builder(screenObject);
    }
};
