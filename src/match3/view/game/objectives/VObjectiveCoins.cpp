/*
 * Shows a won level's coins as an icon with a number and flies coins into it. Setup builds the
 * icon label and takes its icon as the landing point. After that, single coins leave dying gems
 * through playCollect, while playIntialCollect sends a whole burst and counts the text up. Single
 * flights share the inherited flying counter, so the text trails the objective's total until they
 * land.
 */
#include "match3/view/game/objectives/VObjectiveCoins.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/objectives/ObjectiveCoins.h"
#include "match3/view/game/gems/VGem.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/viewcontroller/game/gems/VCGem.h"
#include "orvane/scene/animations/OnceAnimationFlyToCloud.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/display/Quad.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <string>

namespace match3 {

VObjectiveCoins::VObjectiveCoins(CGameRun& crun) : VObjectiveFly(crun) {}

// The base setup comes first because the cast reads the objective field. The icon can be taken as
// display only once addDisplay has made the label.
void VObjectiveCoins::setup(const VObjectiveData& data) {
    VObjectiveFly::setup(data);
    objectiveCoins = dynamic_cast<ObjectiveCoins*>(objective);
    addDisplay();
    display = iconLabel ? iconLabel->icon() : nullptr;
}

void VObjectiveCoins::addDisplay() {
    if (auto* m3 = m3theme())
        iconLabel = m3->createObjectiveCoinsIconLabel();
    else {
        iconLabel = std::make_shared<orvane::IconLabel>();
        iconLabel->addIcon(createCoin());
        iconLabel->addLabel(std::make_shared<orvane::Text>(100, 40, "0"));
    }
    addChild(iconLabel);
}

std::shared_ptr<rt::DisplayObject> VObjectiveCoins::createCoin() {
    if (auto* m3 = m3theme())
        return m3->createObjectiveCoinsFly();
    return std::make_shared<rt::Quad>(30, 30, 0x00FFFF);
}

// Returns null, with nothing counted, unless the cell still holds a gem with a view on the grid
// and this item has both an icon and a parent. The coin goes into that parent because playFly
// works in the coordinates of the target's parent.
std::shared_ptr<rt::Animatable> VObjectiveCoins::playCollect(Cell& cell) {
    auto* vcgem = dynamic_cast<VCGem*>(crun->vcgem.get());
    VGem* onBoard = vcgem && cell.gem ? vcgem->findVGemOnGrid(*cell.gem) : nullptr;
    if (!onBoard || !display || !parent())
        return nullptr;
    auto coin = createCoin();
    parent()->addChild(coin);
    auto flight = playFly(coin, onBoard->objectiveFrom(), *display);
    // Counted after playFly, which can throw, so a failed start leaves flying unchanged.
    collectBegin(1);
    auto self = std::static_pointer_cast<VObjectiveCoins>(shared_from_this());
    orvane::TweenUtils::on("onComplete", flight, [self, coin] {
        // Landing must lower flying before the text is computed. With 12 coins and 3 in the air,
        // the first landing leaves 2 flying and shows 10. The captured self keeps the item alive
        // until then.
        self->collectComplete(1);
        coin->removeFromParent(true);
        const std::int64_t coins = self->objectiveCoins ? self->objectiveCoins->coins : 0;
        self->iconLabel->setText(std::to_string(std::max<std::int64_t>(0, coins - self->flying)));
    });
    return flight;
}

std::shared_ptr<rt::Timeline> VObjectiveCoins::playIntialCollect(const rt::Point& from, std::uint32_t quantity) {
    auto* m3 = m3theme();
    const unsigned n = Match3Theme::getCoinsToParticlesNumber(quantity);
    orvane::OnceAnimationFlyTo::Targets coins;
    auto* space = parent() ? static_cast<rt::DisplayObjectContainer*>(parent()) : this;
    for (unsigned i = 0; i < n; ++i)
        coins.push_back(space->addChild(createCoin()));
    orvane::OnceAnimationFlyToCloud cloud(coins, from, display, 1);
    auto flight = cloud.play();
    orvane::TweenUtils::on("onComplete", flight, [m3, coins, theme = theme] {
        if (m3)
            m3->disposeFlyParticles(coins);
        else
            for (const auto& coin : coins)
                coin->removeFromParent(true);
    });
    const int total = objectiveCoins ? static_cast<int>(objectiveCoins->coins) : 0;
    auto count = iconLabel->label()->tweenInt(0, total, 1);
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->insert(flight, 0);
    // The count starts 0.3 into the timeline, after the burst has set off.
    timeline->insert(count, 0.3);
    rt::Loop::current().juggler().add(timeline);
    return timeline;
}

} // namespace match3
