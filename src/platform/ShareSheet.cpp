/*
 * Sends shared text to the clipboard through a replaceable writer, and logs a warning and returns
 * false when the writer is empty or fails.
 */
#include "platform/ShareSheet.h"

#include <SDL.h>

#include "engine/Debug.h"

namespace platform {

bool ClipboardShareSheet::WriteSdlClipboard(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    // SDL returns 0 on success.
    return SDL_SetClipboardText(text.c_str()) == 0;
}

bool ClipboardShareSheet::Share(const std::string&, const std::string&, const std::string& text) {
    if (writer && writer(text))
        return true;
    engine::Debug::LogWarning(
        "[ClipboardShareSheet]: {Share} The clipboard is not available; nothing was copied.");
    return false;
}

}  // namespace platform
