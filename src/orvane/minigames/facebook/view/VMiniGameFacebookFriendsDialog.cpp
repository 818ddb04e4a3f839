/*
 * Keeps a list of friends, shows a filtered part of it in a grid and hands the chosen ones to a
 * callback. The selected flags in items are the truth; shown_ translates a grid position into a
 * position in items and must be rebuilt together with the grid's records. Taps reach the flags
 * through onSelect, the toggle reaches them through selectAll, and onSubmit reads nothing else.
 * Typing only starts a timer, which must be cancelled before the dialog goes away.
 */
#include "orvane/minigames/facebook/view/VMiniGameFacebookFriendsDialog.h"

#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/scene/containers/InfiniteTiledList.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/controls/ButtonToggle.h"
#include "orvane/scene/layouts/LayoutHorizontal.h"
#include "orvane/scene/text/Input.h"
#include "orvane/utils/StringUtils.h"

#include <algorithm>

namespace orvane::community {

VMiniGameFacebookFriendsDialog::~VMiniGameFacebookFriendsDialog() {
    // The timer's callback holds a bare this, so no timer may outlive the dialog.
    cancelFilter();
}

void VMiniGameFacebookFriendsDialog::init() {
    orvane::VMiniGameFacebookFriendsDialog::init();
    // The toggle is a child of the dialog and not of this row, so aligning the buttons right
    // leaves it the left end. A row with another layout stays as it is.
    if (const auto row = buttons ? std::dynamic_pointer_cast<LayoutHorizontal>(buttons->layout) : nullptr)
        row->horizontalAlign = "right";
}

void VMiniGameFacebookFriendsDialog::addSearch(const std::shared_ptr<Input>& search) {
    input = search;
    input->setPosition(innerL(), innerT());
    addChild(input);
    // The field dies with the dialog, and so do its listeners.
    input->signalChange().add([this] { scheduleFilter(); });
    input->signalClear.add([this] { scheduleFilter(); });
}

void VMiniGameFacebookFriendsDialog::addSubmit(const std::shared_ptr<Button>& button) {
    submit = button;
    submit->click = [this] { onSubmit(); };
    addButton(submit);
}

void VMiniGameFacebookFriendsDialog::addToggle(const std::shared_ptr<ButtonToggle>& t) {
    toggle = t;
    toggle->signalToggled.add([this] { onToggle(); });
    addChild(toggle);
}

void VMiniGameFacebookFriendsDialog::addList(const std::shared_ptr<InfiniteTiledList>& l) {
    list = l;
    list->multipleSelection = true;
    list->signalChange.add([this] { onSelect(); });
    addChild(list);
}

void VMiniGameFacebookFriendsDialog::setupFriends(const Setup& setup) {
    // A filtering still waiting from the previous friends would otherwise narrow the new ones
    // shortly after they appear.
    cancelFilter();
    items = setup.items;
    selectFn = setup.selectFn;
    shown_.clear();
    auto records = std::make_shared<Value>(Value::array());
    for (std::size_t i = 0; i < items.size(); ++i) {
        shown_.push_back(i);
        records->push_back(items[i].toJSON());
    }
    if (list)
        list->setItems(records);
    // Runs after shown_ and the grid's records are in place, because it selects by grid position.
    selectAll(true);
    // Also without a grid, whose selection change would have set it.
    showSubmitLabel();
}

void VMiniGameFacebookFriendsDialog::resize(double width, double height) {
    orvane::VMiniGameFacebookFriendsDialog::resize(width, height);
    double top = innerT();
    if (input) {
        input->setPosition(innerL(), top);
        input->setW(innerW());
        // The grid starts below the field: a field at y 20, 30 high, with a padding of 10 puts it
        // at 60. Without a field it starts at the inner top.
        top = input->y() + input->h() + style().paddingT;
    }
    if (list) {
        list->setPosition(innerL(), top);
        list->resize(innerW(), std::max(0.0, innerB() - top));
    }
    if (toggle && buttons)
        toggle->setPosition(innerL(), buttons->y() + Spacing::integerHalf(buttonsHeight() - toggle->h()));
}

void VMiniGameFacebookFriendsDialog::dispose() {
    cancelFilter();
    orvane::VMiniGameFacebookFriendsDialog::dispose();
}

void VMiniGameFacebookFriendsDialog::selectAll(bool value) {
    if (toggle)
        toggle->setSelected(value);
    // Friends hidden by the search get the flag too, so the toggle acts on all of items and not
    // just on the grid.
    for (FacebookFriend& f : items)
        f.selected = value;
    if (!list)
        return;
    std::vector<std::uint32_t> all;
    if (value)
        for (std::uint32_t i = 0; i < shown_.size(); ++i)
            all.push_back(i);
    // The flags are already set here, so an onSelect run by this change writes the same values
    // again for the friends shown.
    list->setSelectedIndices(all);
}

void VMiniGameFacebookFriendsDialog::onSubmit() {
    std::vector<FacebookFriend> chosen;
    // Reads the flags and not the grid's selection, which lacks the friends the search hides. The
    // result keeps the order of items.
    for (const FacebookFriend& f : items)
        if (f.selected)
            chosen.push_back(f);
    if (selectFn)
        selectFn(chosen);
}

void VMiniGameFacebookFriendsDialog::onToggle() {
    if (toggle)
        selectAll(toggle->selected());
}

void VMiniGameFacebookFriendsDialog::onSelect() {
    if (list) {
        const auto& selected = list->selectedIndices();
        // Only friends in the grid are written. With shown_ {1, 4} and grid position 1 selected,
        // item 4 becomes chosen and item 1 not, while all the others keep their flags.
        for (std::size_t i = 0; i < shown_.size(); ++i)
            items[shown_[i]].selected =
                std::find(selected.begin(), selected.end(), static_cast<std::uint32_t>(i)) != selected.end();
    }
    showSubmitLabel();
}

void VMiniGameFacebookFriendsDialog::showSubmitLabel() {
    if (!submit)
        return;
    const auto chosen =
        static_cast<std::size_t>(std::count_if(items.begin(), items.end(), [](const auto& f) { return f.selected; }));
    std::string label = game ? game->lang.t("lib.fb.requests.send") : std::string();
    // With 3 of 5 chosen the label ends in " (3)"; with 5 of 5 it has no number. An empty list
    // gets no number either, but its button is disabled.
    if (chosen < items.size())
        label += " (" + std::to_string(chosen) + ")";
    submit->setTextLabel(std::move(label));
    submit->setEnabled(chosen > 0);
}

void VMiniGameFacebookFriendsDialog::scheduleFilter() {
    // Quick typing filters once, after the last key.
    cancelFilter();
    filterTimer_ = rt::Loop::current().setTimeout(FILTER_DELAY_MS, [this] {
        // The timer has fired, so its id is dropped first; otherwise the cancelFilter() in
        // filter() would clear a timer that is already done.
        filterTimer_ = 0;
        filter();
    });
}

void VMiniGameFacebookFriendsDialog::cancelFilter() {
    if (filterTimer_ != 0)
        rt::Loop::current().clearTimer(filterTimer_);
    filterTimer_ = 0;
}

void VMiniGameFacebookFriendsDialog::filter() {
    cancelFilter();
    const std::string wanted = input ? StringUtils::toLowerCase(input->text()) : std::string();
    shown_.clear();
    auto records = std::make_shared<Value>(Value::array());
    std::vector<std::uint32_t> chosen;
    // Matches the text anywhere in the name, ignoring case; an empty text matches every friend.
    // For "ann" with Anna, Bob and Joanna, of whom only Joanna is chosen, shown_ becomes {0, 2}
    // and chosen {1}.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!wanted.empty() && StringUtils::toLowerCase(items[i].name).find(wanted) == std::string::npos)
            continue;
        // The size of shown_ before the push is the grid position this friend is about to get, so
        // this must come before the push_back below.
        if (items[i].selected)
            chosen.push_back(static_cast<std::uint32_t>(shown_.size()));
        shown_.push_back(i);
        records->push_back(items[i].toJSON());
    }
    if (!list)
        return;
    // The flags were read into chosen before the grid is touched, since any selection change it
    // signals writes to them through onSelect.
    list->setItems(records);
    list->setSelectedIndices(chosen);
}

} // namespace orvane::community
