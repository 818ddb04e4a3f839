// The base of the edition's gem skins: the scale of the edition's art (drawn for 128-pixel
// cells), the draw layers of power skins, the targeted overlay over gems waiting for a colour
// bomb or a butterfly, the release of a power's victims by distance, the colour bomb's ray, the
// flight of a gem a booster spawns, the push of the gems around a cell, and the hint's highlight.
#pragma once

#include "match3/view/game/gems/match3/VGemMatch3.h"

#include <string>

namespace match3 {
class Cell;
}
namespace rt {
class Image;
class Texture;
class Timeline;
} // namespace rt

namespace pwk {

class VGemPWK : public match3::VGemMatch3 {
public:
    static constexpr unsigned LAYER_NORMAL = 0;
    static constexpr unsigned LAYER_TEAPOT = 1;
    static constexpr unsigned LAYER_KNIVES = 2;
    // The cell size over the 128 pixels the art is drawn for.
    static double SCALE();

    VGemPWK();

    std::shared_ptr<rt::Image> image;
    std::shared_ptr<rt::Image> targetInner;
    std::shared_ptr<rt::Image> targetOuter;
    std::shared_ptr<rt::Timeline> targetedTween;
    std::shared_ptr<rt::Image> highlight;

    // The main image, centred, at the art's scale; none without a texture.
    std::shared_ptr<rt::Image> createImageFrom(const std::shared_ptr<rt::Texture>& texture);
    // Each affected gem of this gem's power is let go delay + speed × (1 − e^(−d / ratio)) seconds
    // after the start, d its distance in cells; a wait of 0.5 s when there is none.
    std::shared_ptr<rt::Animatable> getKillByDistanceTimeline(double delay = 0, double speed = 0.4, double ratio = 3);

    void playTargeted();
    void stopTargeted();
    orvane::Promise<void> beginDamagedByPowerType();
    orvane::Promise<void> beginDamagedByPowerFly();
    std::shared_ptr<rt::Animatable> playDieByPowerType();
    std::shared_ptr<rt::Animatable> playAppearFromBooster();

    // The fall's push of the movable gems around the cell (the gem's own by default).
    void explode(double force, const match3::Cell* at = nullptr);
    std::shared_ptr<rt::Animatable> explodeAfter(double force, double time, const match3::Cell* at = nullptr);

    std::shared_ptr<rt::Animatable> playDie() override;
    std::shared_ptr<rt::Animatable> playSurvive() override;
    std::shared_ptr<rt::Animatable> playHighlighted() override;
    void stopHighlighted() override;
    void cleanup() override;

protected:
    // A picture of the board pack; none when it is missing.
    std::shared_ptr<rt::Texture> gridTexture(const std::string& name) const;
    static void drop(std::shared_ptr<rt::Image>& picture);
};

} // namespace pwk
