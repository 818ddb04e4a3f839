/*
 * Turns chat entries into rows through the theme and lays them out downwards from the top padding,
 * with the input and submit button along the bottom. Each new row triggers a full layout at the
 * current size, while a new input or button waits for the next resize to be placed.
 */
#include "orvane/minigames/view/VMiniGameChatPlain.h"

#include "orvane/minigames/view/MiniGameChatItem.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameChatItem.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Input.h"
#include <algorithm>

namespace orvane {

void VMiniGameChatPlain::addInput(const std::shared_ptr<Input>& i) {
    input = i;
    addChild(input);
}

void VMiniGameChatPlain::addSubmit(const std::shared_ptr<Button>& button) {
    submit = button;
    addChild(submit);
}

void VMiniGameChatPlain::addItem(const std::shared_ptr<MiniGameChatItem>& item) {
    if (!item || !theme)
        return;
    const auto factory = theme->getChatItemFactory(*item);
    auto row = factory ? factory() : nullptr;
    if (!row)
        return;
    rows.push_back(row);
    addChild(row);
    resize(w(), h());
}

void VMiniGameChatPlain::resize(double width, double height) {
    VMiniGameChat::resize(width, height);
    const double gap = spacing.gap;
    double y = spacing.paddingT;
    const double rowW = std::max(0.0, width - spacing.paddingH());
    for (const auto& row : rows) {
        row->setPosition(spacing.paddingL, y);
        // The width goes first because a row may place its texts again and change height, which
        // the next line adds up.
        row->setW(rowW);
        y += row->h() + gap;
    }
    const double barH = std::max(input ? input->h() : 0.0, submit ? submit->h() : 0.0);
    const double barY = height - spacing.paddingB - barH;
    double right = width - spacing.paddingR;
    if (submit) {
        right -= submit->w();
        submit->setPosition(right, barY);
        // With width 300, side paddings 10, a button 60 wide and gap 5, the button sits at 230 and
        // the input runs from 10 to 225, so 215 wide.
        right -= gap;
    }
    if (input) {
        input->setPosition(spacing.paddingL, barY);
        input->setW(std::max(0.0, right - spacing.paddingL));
    }
}

} // namespace orvane
