/*
 * Draws two white shapes, keeps a texture of each and colours them by tinting, so gems of
 * different colours can share one picture. Other plain skins take their texture, image and colours
 * from the static functions here. The disc skin creates its image untinted and leaves the colour,
 * the transparency and the power label to updateType.
 */
#include "match3/view/game/gems/match3/VGemMatch3TestDisc.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/PropertyPower.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/view/game/grids/VGrid.h"
#include "orvane/scene/text/Text.h"
#include "runtime/classic/BitmapDrawing.h"
#include "runtime/classic/BitmapFilter.h"
#include "runtime/classic/Graphics.h"
#include "runtime/classic/Shape.h"
#include "runtime/display/ConcreteTexture.h"
#include "runtime/display/Image.h"
#include "runtime/display/Renderer.h"
#include "runtime/display/TextureOptions.h"

#include <functional>
#include <optional>

namespace match3 {

namespace {

// The side of the drawn picture in pixels, from which cellImage takes its pivot and scale.
// VGemMatch3TestMultiCell divides by a literal 60, so the two must change together.
constexpr int kSide = 60;

// The white picture drawn once for the program; its texture once per renderer.
class SharedTexture {
public:
    explicit SharedTexture(std::function<void(rt::classic::Graphics&)> draw) : draw_(std::move(draw)) {}

    // Returns the cached texture while it is undisposed and belongs to the current renderer;
    // otherwise it makes a new one from the kept bitmap.
    std::shared_ptr<rt::Texture> get() {
        const std::shared_ptr<rt::Renderer> current = rt::Renderer::current();
        // A renderer that is gone locks to null, which does not match a live one, so a new texture
        // is made.
        if (texture_ && !texture_->disposed() && renderer_.lock() == current)
            return texture_;
        // The bitmap is kept after the texture is made, so a change of renderer costs a new
        // texture but no new drawing.
        if (!bitmap_) {
            rt::classic::Shape shape;
            draw_(shape.graphics());
            shape.setFilters({rt::classic::BitmapFilter::blur(1, 1, 1)});
            bitmap_ = rt::classic::BitmapDrawing::draw(shape, kSide, kSide);
        }
        rt::TextureOptions options;
        options.mipMapping = false;
        texture_ = rt::Texture::fromBitmapData(*bitmap_, options);
        renderer_ = current;
        return texture_;
    }

private:
    std::function<void(rt::classic::Graphics&)> draw_;
    std::optional<rt::BitmapData> bitmap_;
    std::shared_ptr<rt::ConcreteTexture> texture_;
    std::weak_ptr<rt::Renderer> renderer_;
};

// Built on the first call and kept for the rest of the program, so the views share one picture.
SharedTexture& square() {
    static SharedTexture shared([](rt::classic::Graphics& g) {
        g.beginFill(0xFFFFFF);
        g.drawRoundRect(0, 0, kSide, kSide, 16, 16);
        g.endFill();
    });
    return shared;
}

SharedTexture& disc() {
    static SharedTexture shared([](rt::classic::Graphics& g) {
        g.beginFill(0xFFFFFF);
        g.drawCircle(kSide / 2.0, kSide / 2.0, kSide / 2.0);
        g.endFill();
    });
    return shared;
}

} // namespace

const std::map<std::string, std::uint32_t>& VGemMatch3TestDisc::GEM_COLORS() {
    static const std::map<std::string, std::uint32_t> colors{
        {"?", 0xCCCCCC},         {"red", 0xFF0000},       {"green", 0x00FF00},  {"yellow", 0xFFFF00},
        {"blue", 0x0000FF},      {"purple", 0xA200FF},    {"black", 0x222222},  {"sand", 0xFFDE82},
        {"earth", 0xA58E4F},     {"stone", 0x594B26},     {"orange", 0xFF8800}, {"pink", 0xFF00F7},
        {"cyan", 0x78F8FF},      {"turquoise", 0x00FF95}, {"grey", 0x555555},   {"spreader", 0x2C4C03},
        {"generator", 0xFF00F7}, {"bush", 0x004904},      {"chest", 0xFFAA00},  {"multicell", 0x31B7AA},
        {"creeper", 0x331700},   {"blocker", 0xE8BB96}};
    return colors;
}

// Each key here must also be in GEM_COLORS, because boxColorOf looks it up there and falls back to
// black.
const std::map<std::int32_t, std::string>& VGemMatch3TestDisc::GEM_BOXE_COLORS() {
    static const std::map<std::int32_t, std::string> boxes{{1, "sand"}, {2, "earth"}, {3, "stone"}};
    return boxes;
}

std::uint32_t VGemMatch3TestDisc::colorOf(const std::string& key, std::uint32_t fallback) {
    const auto found = GEM_COLORS().find(key);
    return found == GEM_COLORS().end() ? fallback : found->second;
}

std::shared_ptr<rt::Texture> VGemMatch3TestDisc::squareTexture() {
    return square().get();
}

std::shared_ptr<rt::Texture> VGemMatch3TestDisc::discTexture() {
    return disc().get();
}

std::shared_ptr<rt::Image> VGemMatch3TestDisc::cellImage(const std::shared_ptr<rt::Texture>& texture) {
    auto image = std::make_shared<rt::Image>(texture);
    // The pivot is in texture pixels, (30, 30), so scaling and placing work from the centre. The
    // scale then brings 60 pixels to one cell: a cell of 90 would give 1.5.
    image->setPivotX(kSide / 2.0);
    image->setPivotY(kSide / 2.0);
    image->setScale(VGrid::CELL_SIZE / kSide);
    return image;
}

std::shared_ptr<rt::DisplayObject> VGemMatch3TestDisc::createDisplay() {
    return cellImage(discTexture());
}

void VGemMatch3TestDisc::updateType() {
    auto* image = dynamic_cast<rt::Image*>(display.get());
    if (!gem || !image)
        return;
    // The dark fallback covers a gem without a type, since the table has no empty key, as well as
    // a match that has no colour.
    image->setColor(colorOf(gem->type ? gem->type->match : std::string(), 0x222222));
    image->setAlpha(gem->isMoving ? 0.5 : 1);
    if (gem->power && !text) {
        text =
            std::make_shared<orvane::Text>(static_cast<int>(VGrid::CELL_SIZE), static_cast<int>(VGrid::CELL_SIZE), "?");
        // This is a local copy, so the size and colour reach the label only through setFormat.
        rt::TextFormat format = text->format();
        format.setSize(40);
        format.setColor(0x000000);
        text->setFormat(format);
        addChild(text);
    }
    // Runs for a label made on an earlier update too. When the power is gone the label stays and
    // its text is emptied.
    if (text) {
        text->setWidth(VGrid::CELL_SIZE);
        text->setHeight(VGrid::CELL_SIZE);
        text->setPivotX(VGrid::CELL_SIZE / 2);
        text->setPivotY(VGrid::CELL_SIZE / 2);
        text->setText(gem->power ? gem->power->powerType : std::string());
    }
}

// Resetting the pointer lets a later updateType make a new label instead of writing to the removed
// one.
void VGemMatch3TestDisc::cleanup() {
    if (text) {
        text->removeFromParent(true);
        text.reset();
    }
    VGemMatch3Test::cleanup();
}

} // namespace match3
