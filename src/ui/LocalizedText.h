#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

// A fixed caption of a screen (a button's label, a heading) that is read by its key whenever its screen is
// shown, so it follows the interface language like the texts the screens set themselves.
class LocalizedText : public engine::Component {
public:
    enum class Case { AsWritten, Upper, Lower };

    LocalizedText(std::string key, Case textCase) : key(std::move(key)), textCase(textCase) {}

    void Refresh();
    const std::string& GetKey() const { return key; }

protected:
    void OnEnable() override { Refresh(); }

private:
    std::string key;
    Case textCase;
};
