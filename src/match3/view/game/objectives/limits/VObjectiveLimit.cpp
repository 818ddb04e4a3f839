/*
 * Both flights share one pattern: a temporary object becomes a child of this view, a cloud flight
 * carries it, and a completion handler removes it again. The label is one end of each flight, the
 * goal when moves are added and the start when a bonus gem is sent out. The flight is returned so
 * that the caller can wait for it or chain on it.
 */
#include "match3/view/game/objectives/limits/VObjectiveLimit.h"

#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/deaths/Death.h"
#include "match3/model/game/gems/spawns/Spawn.h"
#include "match3/view/game/gems/VGem.h"
#include "orvane/scene/animations/OnceAnimationFlyToCloud.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/display/Quad.h"

namespace match3 {

std::shared_ptr<rt::Animatable> VObjectiveLimit::playExtend(unsigned, const std::shared_ptr<rt::DisplayObject>& from) {
    auto square = std::make_shared<rt::Quad>(40, 40, 0x000000);
    // Half of 40 on both axes, so the square is placed by its centre rather than its corner.
    square->setPivotX(20);
    square->setPivotY(20);
    addChild(square);
    orvane::OnceAnimationFlyToCloud cloud(orvane::OnceAnimationFlyTo::Targets{square}, from,
                                          std::static_pointer_cast<rt::DisplayObject>(label), 5);
    auto flight = cloud.play();
    orvane::TweenUtils::on("onComplete", flight, [square] { square->removeFromParent(true); });
    return flight;
}

std::shared_ptr<rt::Animatable> VObjectiveLimit::playKill(const std::shared_ptr<VGem>& vgem) {
    // Each link down to the replacement gem may be absent; a gem that leaves no replacement gives
    // nullptr instead of an animation, and callers have to expect that.
    if (!vgem || !vgem->gem || !vgem->gem->death || !vgem->gem->death->respawn || !vgem->gem->death->respawn->gem)
        return nullptr;
    std::shared_ptr<VGem> ghost = vgem->createGhost(*vgem->gem->death->respawn->gem);
    if (!ghost)
        return nullptr;
    addChild(ghost);
    orvane::OnceAnimationFlyToCloud cloud(orvane::OnceAnimationFlyTo::Targets{ghost},
                                          std::static_pointer_cast<rt::DisplayObject>(label),
                                          std::static_pointer_cast<rt::DisplayObject>(vgem), 1.3);
    // The curve bends the other way, and the ghost stays shown as it lands.
    for (auto& node : cloud.nodes)
        node.angle = -node.angle;
    cloud.transitionStop = rt::TweenVars();
    auto flight = cloud.play();
    orvane::TweenUtils::on("onComplete", flight, [ghost] { ghost->removeFromParent(true); });
    return flight;
}

} // namespace match3
