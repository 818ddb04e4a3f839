// The plain skin of ordinary gems: a disc tinted by the gem's match, half-transparent while the
// gem moves, with the key of its power written over it. Holds the colour tables and the two white
// textures (a rounded square and a disc) that the whole plain family shares.
#pragma once

#include "match3/view/game/gems/match3/VGemMatch3Test.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace orvane {
class Text;
}
namespace rt {
class Image;
class Texture;
} // namespace rt

namespace match3 {

class VGemMatch3TestDisc : public VGemMatch3Test {
public:
    // Colour key (a type's match or variant) to colour.
    static const std::map<std::string, std::uint32_t>& GEM_COLORS();
    // The box colour key by lives: "sand" at 1, "earth" at 2, "stone" at 3.
    static const std::map<std::int32_t, std::string>& GEM_BOXE_COLORS();
    // The colour of the key, or the fallback for a key the table lacks.
    static std::uint32_t colorOf(const std::string& key, std::uint32_t fallback);

    // 60 × 60 white pictures drawn once with a 1-pixel blur, without mipmaps; made again only for
    // another renderer.
    static std::shared_ptr<rt::Texture> squareTexture();
    static std::shared_ptr<rt::Texture> discTexture();
    // An image of the texture centred on the view and scaled to one cell.
    static std::shared_ptr<rt::Image> cellImage(const std::shared_ptr<rt::Texture>& texture);

    // The power label, made on the first update at which the gem has a power.
    std::shared_ptr<orvane::Text> text;

    void cleanup() override;

protected:
    std::shared_ptr<rt::DisplayObject> createDisplay() override;
    void updateType() override;
};

} // namespace match3
