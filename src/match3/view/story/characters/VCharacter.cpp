#include "match3/view/story/characters/VCharacter.h"

#include "match3/controller/app/CMain.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Timeline.h"
#include "runtime/tween/Tween.h"

namespace match3 {

namespace {

constexpr double ARRIVE_OFFSET = 100;
constexpr double SCALE_AWAY = 0.6;
constexpr double SCALE_LISTENING = 0.8;

} // namespace

VCharacter::VCharacter(CMain* cmain, bool left) : VContainer(cmain), isLeft(left) {}

void VCharacter::setup(const std::string& c, const std::string& e) {
    character = c;
    expression = e;
    if (!display)
        createDisplay();
    updateDisplay();
    updateScale();
}

void VCharacter::updateScale() {
    scaleFlipped = isLeft ? -1 : 1;
    if (!display)
        return;
    display->setScaleX(scaleBase * scaleFlipped);
    display->setScaleY(scaleBase);
}

std::shared_ptr<rt::Tween> VCharacter::playDialogueArrive(double x, double time) {
    auto self = std::static_pointer_cast<VCharacter>(shared_from_this());
    return rt::Tween::fromTo(self, time, {{"x", x + ARRIVE_OFFSET}, {"alpha", 0}, {"scale", SCALE_AWAY}},
                             {{"x", x}, {"alpha", 1}, {"scale", SCALE_LISTENING}});
}

std::shared_ptr<rt::Tween> VCharacter::playDialogueStay(const std::string& e, double x, double time) {
    expression = e;
    auto self = std::static_pointer_cast<VCharacter>(shared_from_this());
    auto tween = rt::Tween::to(self, time, {{"x", x}});
    tween->onStart = [weak = std::weak_ptr<VCharacter>(self)] {
        if (auto view = weak.lock())
            view->updateDisplay();
    };
    return tween;
}

std::shared_ptr<rt::Tween> VCharacter::playDialogueLeave(double time) {
    auto self = std::static_pointer_cast<VCharacter>(shared_from_this());
    return rt::Tween::to(self, time, {{"alpha", 0}, {"scale", SCALE_AWAY}});
}

std::shared_ptr<rt::Timeline> VCharacter::playDialogueTalking(double time) {
    auto self = std::static_pointer_cast<VCharacter>(shared_from_this());
    auto grow = rt::Tween::to(self, time, {{"scale", 1}});
    auto raised = std::make_shared<bool>(false);
    rt::Tween* seen = grow.get();
    grow->onUpdate = [weak = std::weak_ptr<VCharacter>(self), seen, raised] {
        auto view = weak.lock();
        if (!view || *raised || seen->ratio() < 0.5)
            return;
        *raised = true;
        if (auto* parent = view->parent())
            parent->setChildIndex(view.get(), parent->numChildren() - 1);
    };
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->insert(grow, 0);
    return timeline;
}

std::shared_ptr<rt::Timeline> VCharacter::playDialogueListening(double time) {
    auto self = std::static_pointer_cast<VCharacter>(shared_from_this());
    auto timeline = std::make_shared<rt::Timeline>();
    timeline->insert(rt::Tween::to(self, time, {{"scale", SCALE_LISTENING}}), 0);
    return timeline;
}

} // namespace match3
