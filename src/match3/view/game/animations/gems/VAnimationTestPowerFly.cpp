/*
 * Builds a fresh set of rays for each play, one per victim still alive, and lets no victim go
 * before the last ray has arrived. Positions come from the gem model in cells and are scaled to
 * pixels by the grid's pitch. The random numbers come from the view controller's viewRandom. The
 * rays belong to the pooled container until cleanup removes them.
 */
#include "match3/view/game/animations/gems/VAnimationTestPowerFly.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerFly.h"
#include "match3/view/game/gems/VGem.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/viewcontroller/game/gems/VCGem.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <cmath>

namespace match3 {

std::shared_ptr<rt::DisplayObject> VAnimationTestPowerFly::createDisplay() {
    container = std::make_shared<rt::DisplayObjectContainer>();
    return container;
}

void VAnimationTestPowerFly::setup(VGem& view) {
    VAnimationGem::setup(view);
    viewX_ = view.x();
    viewY_ = view.y();
}

std::shared_ptr<rt::Animatable> VAnimationTestPowerFly::play() {
    container->setPosition(viewX_, viewY_);
    auto timeline = std::make_shared<rt::Timeline>();
    if (power && vcgem) {
        for (const auto& weak : power->affected) {
            const auto g = weak.lock();
            if (!g)
                continue;
            auto ray = std::make_shared<rt::Quad>(100, 4, 0x000000);
            ray->setPivotY(2);
            // The pivot's x is left alone, so the ray turns about its start at the dying gem and
            // grows outwards from there.
            ray->setRotation(std::atan2(g->y - gemY, g->x - gemX));
            ray->setScaleX(0);
            container->addChild(ray);
            // A victim 3 cells across and 4 down is 5 pitches away. Were the pitch 80, that makes
            // 400 pixels and a scaleX of 4 on the 100 long quad.
            const double length = std::hypot(g->x - gemX, g->y - gemY) * VGrid::pitch();
            // A draw of 0.5 here and in the next line gives a pause of 0.6 s and a growth of 0.85
            // s, so that ray arrives at 1.45 s. Separate statements keep the order of the two
            // draws fixed.
            const double delay = 0.2 + 0.8 * vcgem->viewRandom.next();
            const double time = 0.2 + 1.3 * vcgem->viewRandom.next();
            std::weak_ptr<Gem> held = g;
            VCGem* owner = vcgem;
            rt::TweenVars vars{{"scaleX", length / 100}};
            // The view is looked up on arrival, not when the ray is made, as the gem or its view
            // on the grid may have gone by then.
            vars.onComplete([held, owner] {
                if (const auto reached = held.lock())
                    if (VGem* view = owner->findVGemOnGrid(*reached))
                        view->playSkew();
            });
            timeline->insert(rt::Tween::to(ray, time, vars), delay);
        }
    }
    // When every ray is in: the targets first, then the others.
    timeline->appendCall([this] {
        if (!power || !vcgem)
            return;
        if (const auto* fly = dynamic_cast<const PropertyPowerFly*>(power.get()))
            for (const auto& weak : fly->targets)
                if (const auto g = weak.lock())
                    release(*g);
        // This pass does not leave out the targets, so a gem in both lists reaches release a
        // second time.
        for (const auto& weak : power->affected)
            if (const auto g = weak.lock())
                release(*g);
    });
    return playing(timeline);
}

void VAnimationTestPowerFly::cleanup() {
    VAnimationGem::cleanup();
    // Each play adds new rays, so without this the old ones would pile up in the reused container.
    // The base has stopped their tweens by now.
    if (container)
        container->removeChildren(0, -1, true);
}

} // namespace match3
