#include "runtime/native/DesktopTextInput.h"

#include "runtime/native/Clipboard.h"
#include "runtime/platform/SdlKeyCodes.h"

#include <SDL.h>

namespace rt {

namespace {
unsigned charCodeOf(SDL_Keycode key, bool shift) {
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<unsigned>((shift ? 'A' : 'a') + (key - SDLK_a));
    if (key >= 0x20 && key < 0x7F)
        return static_cast<unsigned>(key);
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
        return 13;
    return 0;
}
} // namespace

DesktopTextInput::~DesktopTextInput() {
    dropFocus();
    if (watching_)
        SDL_DelEventWatch(&DesktopTextInput::watch, this);
}

int DesktopTextInput::watch(void* self, SDL_Event* event) {
    static_cast<DesktopTextInput*>(self)->handleEvent(*event);
    return 1;
}

bool DesktopTextInput::handleEvent(const SDL_Event& e) {
    if (!hasFocus())
        return false;
    switch (e.type) {
    case SDL_TEXTINPUT:
        textInput(e.text.text);
        return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const unsigned mod = e.key.keysym.mod;
        const bool shift = (mod & KMOD_SHIFT) != 0, ctrl = (mod & KMOD_CTRL) != 0, alt = (mod & KMOD_ALT) != 0;
        const unsigned key = keyCodeOfSdl(e.key.keysym.sym);
        if (e.type == SDL_KEYDOWN)
            keyDown(key, shift, ctrl, alt);
        else
            keyUp(key, charCodeOf(e.key.keysym.sym, shift), shift, ctrl, alt);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT)
            return false;
        return mouseDown(e.button.x, e.button.y, (SDL_GetModState() & KMOD_SHIFT) != 0);
    case SDL_MOUSEMOTION:
        mouseMove(e.motion.x, e.motion.y);
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT)
            return false;
        mouseUp(e.button.x, e.button.y);
        return true;
    case SDL_WINDOWEVENT:
        if (e.window.event != SDL_WINDOWEVENT_FOCUS_LOST)
            return false;
        loseFocus();
        return true;
    default:
        return false;
    }
}

void DesktopTextInput::startTextInput() {
    // The events come while SDL pumps them, on the loop's thread.
    if (watchEvents_ && !watching_)
        SDL_AddEventWatch(&DesktopTextInput::watch, this);
    watching_ = watchEvents_;
    SDL_StartTextInput();
}

void DesktopTextInput::stopTextInput() {
    SDL_StopTextInput();
    if (watching_)
        SDL_DelEventWatch(&DesktopTextInput::watch, this);
    watching_ = false;
}

void DesktopTextInput::setImeRectangle(const Rectangle& r) {
    SDL_Rect rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
    SDL_SetTextInputRect(&rect);
}

std::string DesktopTextInput::clipboardText() {
    return Clipboard::shared()->text();
}

void DesktopTextInput::setClipboardText(const std::string& utf8) {
    Clipboard::shared()->setText(utf8);
}

} // namespace rt
