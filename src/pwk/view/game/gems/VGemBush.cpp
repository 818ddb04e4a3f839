/*
 * Shows a generator as a grass skeleton with up to three small copies of the gem it makes.
 * createDisplay fills items, and grow builds the timelines that move and scale them: updateType
 * follows the generator's counter with it, and playSurvive uses it for the burst once the counter
 * is back at 0.
 */
#include "pwk/view/game/gems/VGemBush.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/TypeGenerator.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/viewcontroller/game/gems/VCGem.h"
#include "orvane/scene/skeletal/SkeletalAnimation.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <algorithm>

namespace pwk {

namespace {

const match3::TypeGenerator* generatorOf(const match3::Gem* gem) {
    // Null without a gem or for a gem of another type, and the callers check for that.
    return gem ? dynamic_cast<const match3::TypeGenerator*>(gem->type.get()) : nullptr;
}

} // namespace

std::shared_ptr<rt::DisplayObject> VGemBush::createDisplay() {
    sprite = std::make_shared<rt::DisplayObjectContainer>();
    // Emptied first, so building the display again does not leave items of the old one for grow to
    // move.
    items.clear();
    if (auto grass = createSkeletalDisplay("grass")) {
        animation->setEnabled(true);
        sprite->addChild(grass);
    }
    const auto* generator = generatorOf(gem);
    if (generator && generator->generated && vcgem) {
        // An amount of 2 shows two items, an amount of 5 shows three.
        const unsigned shown = std::min<unsigned>(3, generator->amount);
        const double cell = match3::VGrid::CELL_SIZE;
        for (unsigned i = 0; i < shown; ++i) {
            auto item = vcgem->createVGem(*generator->generated, false, isAnimated);
            if (!item)
                continue;
            const Position& p = POSITIONS[i];
            item->setPosition(p.x * 0.25 * cell, p.y * 0.25 * cell);
            // flip goes into scaleX alone, here and in grow, so an item keeps its facing while its
            // size changes.
            item->setScaleX(0.3 * p.flip);
            item->setScaleY(0.3);
            sprite->addChild(item);
            items.push_back(item);
        }
    }
    return sprite;
}

std::shared_ptr<rt::Animatable> VGemBush::grow(int nb, const std::string& mode) {
    auto line = std::make_shared<rt::Timeline>();
    const double cell = match3::VGrid::CELL_SIZE;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const Position& p = POSITIONS[i];
        double s = 0.3, f = 0.25;
        // With three items, nb 1 and mode "grow", the first goes to scale 0.5 at 0.35 of a cell
        // and the others to 0.3 at 0.25. "remove" shrinks all to 0 whatever nb is, and a mode such
        // as "reset" brings all back to the resting size.
        if (mode == "grow" && static_cast<int>(i) < nb) {
            s = 0.5;
            f = 0.35;
        } else if (mode == "remove") {
            s = 0;
        }
        rt::TweenVars vars{{"x", p.x * f * cell}, {"y", p.y * f * cell}, {"scaleX", s * p.flip}, {"scaleY", s}};
        vars.ease(rt::ease::easeOutBack);
        // Inserted at 0, so the items move together and the line lasts 0.3 s.
        line->insert(rt::Tween::to(items[i], 0.3, vars), 0);
    }
    return line;
}

void VGemBush::updateType() {
    if (const auto* generator = generatorOf(gem))
        start(grow(generator->counter));
}

std::shared_ptr<rt::Animatable> VGemBush::playSurvive() {
    const auto* generator = generatorOf(gem);
    // Any other counter value is an ordinary hit, left to the base.
    if (!generator || generator->counter != 0)
        return VGemPWKSkeletal::playSurvive();
    // It has just fired: the burst, then back to the gem layer and the idle cycle.
    const double length = durationOf("anim");
    moveToForeground();
    cancelIdle();
    if (animation && animation->hasAnimation("anim")) {
        std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
        // always brings the bush back to its layer even if the burst is cut short. The skeleton
        // has to be enabled again because this call switches it off at the end.
        animation->playAndDisable("anim").always([weak, this] {
            if (weak.expired())
                return;
            moveToDefaultLayer();
            if (animation)
                animation->setEnabled(true);
            delayIdle();
        });
    }
    auto line = std::make_shared<rt::Timeline>();
    std::weak_ptr<rt::DisplayObject> weak = weak_from_this();
    line->call(
        [weak, this] {
            if (!weak.expired())
                stopTargeted();
        },
        0);
    line->insert(grow(3), 0);
    line->insert(grow(3, "remove"), 0.3);
    // Holds the line open for the length of the burst. The items swell until 0.3 and vanish by
    // 0.6; with a burst of 1.2 s they come back at 1.2, with one shorter than 0.6 s at 0.6.
    line->insert(orvane::TweenUtils::wait(length), 0);
    line->append(grow(3, "reset"));
    return start(line);
}

} // namespace pwk
