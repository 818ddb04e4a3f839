/*
 * Passes clipboard texts to and from SDL, turning its C results into bools and strings.
 */
#include "runtime/native/SdlClipboard.h"

#include <SDL.h>

namespace rt {

bool SdlClipboard::hasText() {
    return SDL_HasClipboardText() == SDL_TRUE;
}

std::string SdlClipboard::text() {
    char* raw = SDL_GetClipboardText();
    if (!raw)
        return {};
    std::string out(raw);
    // SDL allocated this buffer, so SDL must free it.
    SDL_free(raw);
    return out;
}

bool SdlClipboard::setText(const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
}

} // namespace rt
