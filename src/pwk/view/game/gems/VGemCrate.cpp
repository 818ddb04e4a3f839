/*
 * Builds a crate from a back, a front and small gem views placed between them, then keeps those
 * views in step with the gem's hp. A hidden item stays in the list at scale 0, so list order and
 * size stay fixed, and both updateType and objectiveFrom count on that. Hits and breaking are
 * timelines whose callbacks check that the view still exists before touching it.
 */
#include "pwk/view/game/gems/VGemCrate.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/TypeMultiCell.h"
#include "match3/view/game/grids/VGrid.h"
#include "match3/viewcontroller/game/gems/VCGem.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Image.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <algorithm>

namespace pwk {

// Keyed by the number of lives, in units of a quarter of the crate's size: x = 0.8 on a crate 200
// wide is 40 from its middle. The order of a layout is also the order in which its items vanish.
// Entry "9" must stay, as addDisplay falls back on it.
const std::map<std::string, std::vector<VGemCrate::Position>>& VGemCrate::POSITIONS() {
    static const std::map<std::string, std::vector<Position>> table{
        {"4", {{0.7, -0.65}, {-0.7, -0.65}, {0.7, 0.65}, {-0.7, 0.65}}},
        {"5", {{-0.8, -0.8}, {0.8, -0.8}, {0, 0}, {-0.8, 0.8}, {0.8, 0.8}}},
        {"6", {{1, -0.65}, {0, -0.65}, {-1, -0.65}, {1, 0.65}, {0, 0.65}, {-1, 0.65}}},
        {"7", {{0.5, -1}, {-0.5, -1}, {1, 0}, {0, 0}, {-1, 0}, {0.5, 1}, {-0.5, 1}}},
        {"8", {{0.5, -1}, {-0.5, -1}, {1, 0}, {0, 0}, {-1, 0}, {1, 1}, {0, 1}, {-1, 1}}},
        {"9", {{1, -1}, {0, -1}, {-1, -1}, {1, 0}, {0, 0}, {-1, 0}, {1, 1}, {0, 1}, {-1, 1}}}};
    return table;
}

namespace {

std::shared_ptr<rt::Image> centred(const std::shared_ptr<rt::Texture>& texture) {
    if (!texture)
        return nullptr;
    auto image = std::make_shared<rt::Image>(texture);
    image->alignPivot();
    image->setScale(VGemPWK::SCALE());
    return image;
}

} // namespace

// The added half cell centres the crate over its block instead of on the gem's own cell: column 3
// gives 3.5.
void VGemCrate::snapToGrid() {
    if (gem && gem->cell)
        setPosition(toPixels(gem->cell->gridX + 0.5), toPixels(gem->cell->gridY + 0.5));
}

void VGemCrate::updatePosition() {
    if (!isOnGrid || isTweeningPosition || !gem)
        return;
    setPosition(toPixels(gem->x + gem->elastic.x + 0.5), toPixels(gem->y + gem->elastic.y + 0.5));
}

std::shared_ptr<rt::DisplayObject> VGemCrate::createDisplay() {
    sprite = std::make_shared<rt::DisplayObjectContainer>();
    back = centred(gridTexture("crate_back_2"));
    front = centred(gridTexture("crate_front_2"));
    if (back)
        sprite->addChild(back);
    if (front)
        sprite->addChild(front);
    return sprite;
}

void VGemCrate::addDisplay() {
    VGemPWK::addDisplay();
    // Items already made are kept, so a second call does not fill the crate twice.
    if (!sprite || !items.empty())
        return;
    const auto* type = gem ? dynamic_cast<const match3::TypeMultiCell*>(gem->type.get()) : nullptr;
    if (!type || !type->content || !vcgem)
        return;
    const int lives = gem->hp;
    const auto& table = POSITIONS();
    const auto found = table.find(std::to_string(lives));
    // Fewer than 4 or more than 9 lives use the nine-place layout: 2 lives fill its first two
    // places, 12 lives fill all nine.
    const std::vector<Position>& layout = lives >= 4 && found != table.end() ? found->second : table.at("9");
    const double w = back ? back->width() : 2 * match3::VGrid::CELL_SIZE;
    const double h = back ? back->height() : 2 * match3::VGrid::CELL_SIZE;
    const std::size_t count = std::min<std::size_t>(static_cast<std::size_t>(std::max(lives, 0)), layout.size());
    for (std::size_t i = 0; i < count; ++i) {
        auto item = vcgem->createVGem(*type->content, false, isAnimated);
        if (!item)
            continue;
        item->setScale(0.9);
        item->setPosition(layout[i].x * 0.25 * w, layout[i].y * 0.25 * h);
        sprite->addChild(item);
        items.push_back(item);
    }
    // The small gems sit inside the crate.
    if (front)
        sprite->addChild(front);
}

// Scale 0 marks an item as hidden, which makes repeated calls harmless. With 6 items and 4 lives
// the excess is 2: the first call hides two, the next finds them hidden and stops. With 12 lives
// and 9 items the excess is negative, and nothing goes until fewer than 9 lives are left.
void VGemCrate::updateType() {
    if (!gem)
        return;
    const int lives = std::max(gem->hp, 0);
    const int excess = static_cast<int>(items.size()) - lives;
    // One item goes per life lost, in list order.
    int hidden = 0;
    for (const auto& item : items)
        if (item->scaleX() == 0)
            ++hidden;
    for (auto& item : items) {
        if (hidden >= excess)
            break;
        if (item->scaleX() != 0) {
            item->setScale(0);
            ++hidden;
        }
    }
}

std::shared_ptr<rt::Animatable> VGemCrate::playSurvive() {
    auto self = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    auto line = std::make_shared<rt::Timeline>();
    std::weak_ptr<rt::DisplayObject> weak = self;
    // Done inside the timeline rather than at once, so hp is read when the pulse really starts.
    line->call(
        [weak, this] {
            if (weak.expired())
                return;
            updateType();
            stopTargeted();
        },
        0);
    line->append(rt::Tween::to(self, 0.1, {{"scaleX", 0.8}, {"scaleY", 0.8}}));
    line->append(rt::Tween::to(self, 0.3, {{"scaleX", 1}, {"scaleY", 1}}));
    return start(line);
}

std::shared_ptr<rt::Animatable> VGemCrate::playDie() {
    updateType();
    auto self = std::static_pointer_cast<rt::DisplayObject>(shared_from_this());
    std::weak_ptr<rt::DisplayObject> weak = self;
    // The end height is fixed from y at the time of this call, although the rise begins only 0.5 s
    // later.
    auto rise = rt::Tween::to(self, 0.5, {{"y", y() - 100}, {"scaleX", 1.2}, {"scaleY", 1.2}, {"alpha", 0}});
    orvane::TweenUtils::onStart(rise, [weak, this] {
        if (weak.expired())
            return;
        // From here updatePosition leaves the view alone; otherwise it would write the grid
        // position over the rise.
        isTweeningPosition = true;
        moveToForeground();
    });
    auto line = std::make_shared<rt::Timeline>();
    line->append(orvane::TweenUtils::wait(0.5));
    line->append(rise);
    orvane::TweenUtils::onComplete(line, [weak, this] {
        if (weak.expired())
            return;
        setVisible(false);
        releaseSlaves();
    });
    return start(line);
}

// The ghost is a view of the content gem, not of the crate, when the type names a content.
std::shared_ptr<match3::VGem> VGemCrate::createObjectiveGhost() {
    const auto* type = gem ? dynamic_cast<const match3::TypeMultiCell*>(gem->type.get()) : nullptr;
    if (!type || !type->content || !vcgem)
        return VGemPWK::createObjectiveGhost();
    return vcgem->createVGem(*type->content, false, isAnimated);
}

rt::DisplayObject& VGemCrate::objectiveFrom() {
    if (items.empty() || !gem)
        return *this;
    // Expects hp to be lowered already: with 6 items, the first hit leaves 5 lives and gives item
    // 0, the next gives item 1. The clamp covers more lives than items.
    const int at = static_cast<int>(items.size()) - std::max(gem->hp, 0) - 1;
    return *items[static_cast<std::size_t>(std::clamp(at, 0, static_cast<int>(items.size()) - 1))];
}

} // namespace pwk
