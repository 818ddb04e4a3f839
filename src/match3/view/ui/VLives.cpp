/*
 * Shows the player's life count over the icon and drives the countdown label from the player's
 * next-life time. update() copies both from the player; setup, a return to the stage, the app's
 * activation and the end of a countdown all lead to it. The stage and device listeners capture
 * this, so both dispose() and the destructor detach them.
 */
#include "match3/view/ui/VLives.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/player/Player.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/text/Timer.h"
#include "runtime/display/Event.h"

#include <string>

namespace match3 {

VLives::VLives(std::shared_ptr<Match3Theme> theme) : VCurrency(std::move(theme)) {
    // A countdown that was off stage shows the clock's value as soon as it is back.
    stageListener_ = addEventListener(rt::Event::ADDED_TO_STAGE, [this](rt::Event&) { update(); });
    if (this->theme && this->theme->cmain)
        if (const auto& device = this->theme->cmain->external()->device()) {
            device_ = device;
            activated_ = device->signalActivated.add([this] { update(); });
        }
}

VLives::~VLives() {
    stopListening();
}

// Runs twice when dispose() comes before destruction, so the ids are zeroed and the second call
// does nothing. The device is held weakly: if it has already gone, there is no signal left to
// leave.
void VLives::stopListening() {
    if (const auto device = device_.lock(); device && activated_)
        device->signalActivated.remove(activated_);
    activated_ = 0;
    device_.reset();
    if (stageListener_)
        removeEventListener(stageListener_);
    stageListener_ = 0;
}

void VLives::addLives(const std::shared_ptr<orvane::Text>& text) {
    if (lives)
        lives->removeFromParent(true);
    lives = text;
    if (lives)
        addChild(lives);
    reposition();
}

void VLives::addLabel(const std::shared_ptr<orvane::Text>& text) {
    Button::addLabel(text);
    // The old timer is bound to the old label, so it is stopped even when no new text follows.
    if (timer)
        timer->dispose();
    timer.reset();
    if (!text)
        return;
    std::string full = "lives.full";
    std::string format = "{m}:{s}";
    if (theme) {
        if (theme->cmain)
            full = theme->cmain->lang.t("lives.full");
        format = theme->getLivesTimeFormat();
    }
    timer = std::make_unique<orvane::Timer>(text, full, format);
    // A finished countdown reads the player again, for the new count and the next life's time.
    timer->signalComplete.add([this] { update(); });
    reposition();
}

void VLives::setup(const Data& data) {
    VCurrency::setup(data);
    update();
}

void VLives::update() {
    if (!player)
        return;
    if (lives)
        lives->setText(std::to_string(player->lives()));
    if (timer)
        timer->setTime(static_cast<double>(player->livesNextTime()));
}

void VLives::reposition() {
    VCurrency::reposition();
    const auto& heart = icon();
    if (!lives || !heart)
        return;
    // The count's box takes the icon's size and its top left corner: a heart at x 30 with pivot 20
    // starts at 10, to which livesOffsetX is added.
    lives->setWidth(orvane::Container::getWidth(*heart));
    lives->setHeight(orvane::Container::getHeight(*heart));
    lives->setPosition(heart->x() - heart->pivotX() + livesOffsetX, heart->y() - heart->pivotY() + livesOffsetY);
}

void VLives::dispose() {
    stopListening();
    if (timer)
        timer->dispose();
    VCurrency::dispose();
}

} // namespace match3
