#include "runtime/native/Clipboard.h"

#include "runtime/native/SdlClipboard.h"

#include <SDL.h>

namespace rt {

namespace {

std::shared_ptr<Clipboard>& setSlot() {
    static std::shared_ptr<Clipboard> clipboard;
    return clipboard;
}

} // namespace

std::shared_ptr<Clipboard> Clipboard::shared() {
    if (auto& set = setSlot())
        return set;
    // SDL's clipboard needs its video subsystem; until a window starts it, the text stays here.
    static const auto sdl = std::make_shared<SdlClipboard>();
    static const auto local = std::make_shared<Clipboard>();
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0)
        return sdl;
    return local;
}

void Clipboard::setShared(std::shared_ptr<Clipboard> clipboard) {
    setSlot() = std::move(clipboard);
}

} // namespace rt
