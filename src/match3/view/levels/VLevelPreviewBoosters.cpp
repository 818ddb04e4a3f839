/*
 * Stacks a label above a wrapper in which a float layout arranges the booster buttons. Adding a
 * label or button and changing the width each end in reposition, which derives the container's
 * height from its content.
 */
#include "match3/view/levels/VLevelPreviewBoosters.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/player/Booster.h"
#include "match3/view/player/VBooster.h"
#include "orvane/scene/layouts/LayoutFloat.h"
#include "orvane/scene/text/Text.h"

namespace match3 {

VLevelPreviewBoosters::VLevelPreviewBoosters(CMain* cmain) : VContainer(cmain) {
    wrapper = std::make_shared<orvane::Container>();
    addChild(wrapper);
    // The layout works on the wrapper through a plain pointer, so the wrapper is made first and
    // must outlive its use.
    layout = std::make_shared<orvane::LayoutFloat>(wrapper.get(), GAP, "center");
}

VLevelPreviewBoosters::~VLevelPreviewBoosters() = default;

void VLevelPreviewBoosters::addLabel(const std::shared_ptr<orvane::Text>& text) {
    // A new label replaces the old one, and passing null just removes it.
    if (label)
        label->removeFromParent(true);
    label = text;
    if (!label)
        return;
    label->setText(cmain->lang.t("levels.preview.boosters"));
    addChild(label);
    reposition();
}

void VLevelPreviewBoosters::addVBooster(const std::shared_ptr<VBooster>& button) {
    // Null buttons stay out of the list, since the lookup and cleanup use its entries unchecked.
    if (!button)
        return;
    wrapper->addChild(button);
    vboosters.push_back(button);
    reposition();
}

std::shared_ptr<VBooster> VLevelPreviewBoosters::getVBooster(const Booster& booster) const {
    // Matched by type rather than by object, so another Booster instance of the same type finds
    // the button.
    for (const auto& button : vboosters)
        if (button->booster && button->booster->type == booster.type)
            return button;
    return nullptr;
}

void VLevelPreviewBoosters::cleanup() {
    for (const auto& button : vboosters)
        button->removeFromParent(true);
    vboosters.clear();
    VContainer::cleanup();
}

void VLevelPreviewBoosters::setW(double value) {
    VContainer::setW(value);
    if (label)
        label->setWidth(value);
    wrapper->setW(value);
    reposition();
}

void VLevelPreviewBoosters::reposition() {
    if (layout)
        layout->update();
    wrapper->setY(label ? label->y() + label->height() + GAP : 0);
    wrapper->setH(layout ? layout->childrenHeight() : 0);
    setH(wrapper->y() + wrapper->h());
}

} // namespace match3
