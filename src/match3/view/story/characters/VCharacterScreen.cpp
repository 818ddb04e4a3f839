/*
 * Wraps a character view for the main screen and passes calls on to it. As the figure already has
 * this holder for a parent, its playScreen does not move it to the modal layer.
 */
#include "match3/view/story/characters/VCharacterScreen.h"

#include "match3/view/story/characters/VCharacter.h"
#include "runtime/tween/Timeline.h"

namespace match3 {

VCharacterScreen::VCharacterScreen(CMain* cmain, std::shared_ptr<VCharacter> shown)
    : VContainer(cmain), figure(std::move(shown)) {
    setTouchable(false);
    addChild(figure);
}

std::string VCharacterScreen::character() const {
    return figure->character;
}

void VCharacterScreen::setupCharacter(const std::string& character, const std::string& expression) {
    figure->setup(character, expression);
}

void VCharacterScreen::setSide(bool isLeft) {
    if (figure->isLeft == isLeft)
        return;
    // Only the mirroring changes at once; the figure moves to the other side when it is next
    // placed.
    figure->isLeft = isLeft;
    figure->updateScale();
}

std::shared_ptr<rt::Animatable> VCharacterScreen::playScreen(double wait, double position) {
    // An earlier hideScreen leaves the figure invisible when it ends.
    figure->setVisible(true);
    return figure->playScreen(wait, position);
}

std::shared_ptr<rt::Animatable> VCharacterScreen::hideScreen() {
    return figure->hideScreen();
}

} // namespace match3
