/*
 * Starts with the neutral picture and swaps the texture once the gem's match is known, keeping the
 * same image object.
 */
#include "pwk/view/game/gems/VGemNormal.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"
#include "runtime/display/Image.h"

namespace pwk {

const std::map<std::string, std::string, std::less<>> VGemNormal::CONV = {
    {"pink", "gem_raspberry"}, {"blue", "gem_blueberry"},        {"red", "gem_strawberry_3"},
    {"orange", "gem_apricot"}, {"yellow", "gem_banana"},         {"purple", "gem_raisin_2"},
    {"green", "gem_apple_4"},  {"wrapped_n", "gem_flan_purple"}, {"wrapped_nb", "gem_flan_yellow"},
    {"?", "gem_any"},
};

// "pink" is in the table and gives "gem_raspberry"; a match outside it, such as "white", gives
// "gem_white".
std::string VGemNormal::convert(const std::string& match) {
    const auto found = CONV.find(match);
    return found != CONV.end() ? found->second : "gem_" + match;
}

std::shared_ptr<rt::DisplayObject> VGemNormal::createDisplay() {
    return createImageFrom(gridTexture("gem_any"));
}

void VGemNormal::updateType() {
    if (!image || !gem || !gem->type)
        return;
    auto texture = gridTexture(convert(gem->type->match));
    if (!texture)
        texture = gridTexture("gem_any");
    if (!texture || texture == image->texture())
        return;
    image->setTexture(texture);
    // The new picture may differ in size, so the size is refreshed first and the pivot centred on
    // it after.
    image->readjustSize();
    image->alignPivot();
}

} // namespace pwk
