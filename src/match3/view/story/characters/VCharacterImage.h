// A story character drawn as one picture per expression from the atlas "dialogues", standing on its
// bottom centre: bright while talking, darkened to 60 % while listening.
#pragma once

#include "match3/view/story/characters/VCharacter.h"

#include <memory>

namespace orvane {
class Image;
}
namespace rt {
class Texture;
}

namespace match3 {

class VCharacterImage : public VCharacter {
public:
    static constexpr const char* ATLAS = "dialogues";
    static constexpr double TINT_TALKING = 255;
    static constexpr double TINT_LISTENING = 153;

    using VCharacter::VCharacter;

    std::shared_ptr<orvane::Image> image;

    std::shared_ptr<rt::Timeline> playDialogueTalking(double time = 1) override;
    std::shared_ptr<rt::Timeline> playDialogueListening(double time = 1) override;

    // The grey level the picture is tinted with, 0 to 255.
    double tint() const { return tint_; }

protected:
    void createDisplay() override;
    void updateDisplay() override;
    // The expression's picture, else the character's "normal" one, else the one shown (or the
    // theme's empty picture before the first).
    std::shared_ptr<rt::Texture> findTexture() const;
    std::shared_ptr<rt::Tween> tweenTint(double to, double time);
    void applyTint(double level);
    // On its bottom centre.
    void anchor();

private:
    double tint_ = TINT_TALKING;
};

} // namespace match3
