/*
 * Shows how many of a reward's tasks are done and animates its gift picture. The parts are built
 * on first need: setup, update and reposition call ensureDisplay, while playUpdate, playOpen and
 * playCredit use the parts directly and so must come after one of those. update sets bar, count
 * and visibility at once; playUpdate runs the bar to the same values. playOpen and playCredit are
 * a pair that takes the gift out of its slot and back.
 */
#include "match3/view/story/tasks/VTasksReward.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/player/PackOfBoosters.h"
#include "match3/model/story/tasks/TasksReward.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/scene/controls/Progress.h"
#include "orvane/scene/text/Text.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace match3 {

namespace {

constexpr std::int32_t SIDE = 70;
constexpr std::int32_t GAP = 20;

VTasksReward::Animation started(VTasksReward::Animation animation) {
    rt::Loop::current().juggler().add(animation);
    return animation;
}

} // namespace

VTasksReward::VTasksReward(CMain* cmain) : VContainer(cmain) {
    spacing.paddingL = spacing.paddingR = SIDE;
    spacing.gap = GAP;
}

Match3Theme& VTasksReward::m3theme() const {
    return *Match3Theme::of(*cmain);
}

void VTasksReward::ensureDisplay() {
    // The gift is the last part createDisplay makes, so once it is set the label and the bar exist
    // too.
    if (!gift)
        createDisplay();
}

void VTasksReward::createDisplay() {
    label = addChild(m3theme().createTaskRewardText());
    label->setTouchable(false);
    label->setText(cmain->lang.t("tasks.reward.text"));
    progress = addChild(m3theme().createTaskRewardProgress());
    progress->setProgress(0);
    if (progress->label())
        progress->label()->setText("");
    gift = addChild(m3theme().createTaskRewardIcon());
    // The theme's scale is kept because playOpen doubles it and playCredit returns to it.
    giftScale_ = gift->scaleX();
}

// Null packs and packs of quantity 0 do not count, so an empty list or one with only such packs
// gives false.
bool VTasksReward::paysPacks(const TasksReward& r) {
    return std::any_of(r.boosters.begin(), r.boosters.end(),
                       [](const auto& pack) { return pack && pack->quantity > 0; });
}

void VTasksReward::setup(std::shared_ptr<TasksReward> value) {
    ensureDisplay();
    reward = std::move(value);
    update();
}

void VTasksReward::update() {
    ensureDisplay();
    if (!reward) {
        progress->setProgress(0);
        if (progress->label())
            progress->label()->setText("?/?");
        // Shown without a reward too, since an earlier reward that pays no pack may have hidden
        // the header.
        setVisible(true);
        return;
    }
    progress->setProgress(reward->tasks == 0 ? 0 : static_cast<double>(reward->done) / reward->tasks);
    if (progress->label())
        progress->label()->setText(std::to_string(reward->done) + "/" + std::to_string(reward->tasks));
    setVisible(paysPacks(*reward));
}

void VTasksReward::setW(double value) {
    VContainer::setW(value);
    reposition();
}

void VTasksReward::setH(double value) {
    VContainer::setH(value);
    reposition();
}

// The result refers to _point, which getCentralPosition overwrites as well, so callers copy it
// before the next call. With a padding of 70 and a gift of 140, x is 140.
const rt::Point& VTasksReward::getGiftPosition() {
    _point = {spacing.paddingL + giftSize / 2.0, std::max(0.0, h()) / 2};
    return _point;
}

// Without a parent the header's own size is used instead.
const rt::Point& VTasksReward::getCentralPosition() {
    const rt::DisplayObject* list = parent();
    const double width = list ? orvane::Container::getWidth(*list) : std::max(0.0, w());
    const double height = list ? orvane::Container::getHeight(*list) : std::max(0.0, h());
    _point = {width / 2, height / 2};
    return _point;
}

void VTasksReward::reposition() {
    ensureDisplay();
    const double width = std::max(0.0, w()), height = std::max(0.0, h());
    const rt::Point place = getGiftPosition();
    gift->setPosition(place.x, place.y);
    // By default 70 + 140 + 20 = 230, so a header 1000 wide leaves 1000 - 230 - 70 = 700 for the
    // text and the bar.
    const double left = spacing.paddingL + giftSize + spacing.gap;
    const double span = std::max(0.0, width - left - spacing.paddingR);
    label->setX(left);
    label->setWidth(span);
    progress->setX(left);
    progress->setW(span);
    const double labelH = orvane::Container::getHeight(*label);
    const double total = labelH + spacing.gap + progress->h();
    // Text and bar are centred as one block in the band: at height 160 the band starts at 10, and
    // a text of 50 with a bar of 30 and the gap of 20 puts the text at 30 and the bar at 100.
    const double bandTop = (height - BAND) / 2;
    label->setY(std::floor(bandTop + (BAND - total) / 2));
    progress->setY(label->y() + labelH + spacing.gap);
}

VTasksReward::Animation VTasksReward::playUpdate() {
    // Callers must expect null here, as there is no count to run to.
    if (!reward)
        return nullptr;
    const double to = reward->tasks == 0 ? 0 : static_cast<double>(reward->done) / reward->tasks;
    return progress->tweenTo(to, UPDATE_TIME, nullptr,
                             std::to_string(reward->done) + "/" + std::to_string(reward->tasks));
}

VTasksReward::Animation VTasksReward::playReplace(std::shared_ptr<TasksReward> value) {
    // The header must already be owned by a shared_ptr, or shared_from_this throws.
    auto self = std::static_pointer_cast<VTasksReward>(shared_from_this());
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->append(rt::Tween::to(self, REPLACE_FADE, {{"alpha", 0}}));
    // The swap waits until the header is transparent, so reward is still the old one during the
    // first fade. update may also hide the header here, if the new reward pays no pack.
    timeline->appendCall([weak = std::weak_ptr<VTasksReward>(self), value = std::move(value)] {
        if (auto header = weak.lock()) {
            header->reward = value;
            header->update();
        }
    });
    timeline->append(rt::Tween::to(self, REPLACE_FADE, {{"alpha", 1}}));
    return started(timeline);
}

VTasksReward::Animation VTasksReward::playOpen() {
    const rt::Point centre = getCentralPosition();
    return started(rt::Tween::to(gift, OPEN_TIME, {{"x", centre.x}, {"y", centre.y}, {"scale", giftScale_ * 2}}));
}

VTasksReward::Animation VTasksReward::playCredit(const Packs&) {
    const rt::Point place = getGiftPosition();
    return started(rt::Tween::to(gift, CREDIT_TIME, {{"x", place.x}, {"y", place.y}, {"scale", giftScale_}}));
}

} // namespace match3
