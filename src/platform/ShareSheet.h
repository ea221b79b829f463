#pragma once

#include <functional>
#include <string>

namespace platform {

// The phone's share sheet, as the game layers see it. True when the text went somewhere the player can
// take it from.
class IShareSheet {
public:
    virtual ~IShareSheet() = default;
    virtual bool Share(const std::string& title, const std::string& subject, const std::string& text) = 0;
};

// A desktop has no share sheet: the text goes to the clipboard, ready to paste into any chat or mail.
class ClipboardShareSheet : public IShareSheet {
public:
    using Writer = std::function<bool(const std::string& text)>;

    // The system clipboard through SDL; it needs the window's video subsystem.
    static bool WriteSdlClipboard(const std::string& text);

    explicit ClipboardShareSheet(Writer writer = WriteSdlClipboard) : writer(std::move(writer)) {}
    bool Share(const std::string& title, const std::string& subject, const std::string& text) override;

private:
    Writer writer;
};

}  // namespace platform
