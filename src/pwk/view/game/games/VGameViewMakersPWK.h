// The edition's looks of the banners and the booster prompt, chosen when the theme is the
// edition's; any other theme keeps the engine's looks.
#pragma once

namespace pwk {

class VGameViewMakersPWK {
public:
    VGameViewMakersPWK() = delete;

    // Puts the edition's banner and prompt makers in place, over the engine's.
    static void registerMakers();
};

} // namespace pwk
