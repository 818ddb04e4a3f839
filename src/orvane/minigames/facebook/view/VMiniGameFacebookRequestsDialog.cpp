/*
 * Shows request records in a list and hands the selected ones to a callback. The list and this
 * class share one array, so an index in the selection is also a position in requests. The
 * selection lives in the list alone, and enabledAt() guards it in three places: when selecting
 * all, after each selection change and again on submit.
 */
#include "orvane/minigames/facebook/view/VMiniGameFacebookRequestsDialog.h"

#include "orvane/minigames/facebook/view/VMiniGameFacebookRequestItemRenderer.h"
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/controls/ButtonToggle.h"
#include "orvane/scene/layouts/LayoutHorizontal.h"

#include <algorithm>

namespace orvane::community {

namespace {

bool enabledAt(const Value* requests, std::uint32_t index) {
    // A null array, a value that is no array and an index past its end all count as not enabled,
    // so callers may pass any index.
    return requests && requests->is_array() && index < requests->size() &&
           VMiniGameFacebookRequestItemRenderer::isEnabled((*requests)[index]);
}

} // namespace

void VMiniGameFacebookRequestsDialog::init() {
    orvane::VMiniGameFacebookRequestsDialog::init();
    if (const auto row = buttons ? std::dynamic_pointer_cast<LayoutHorizontal>(buttons->layout) : nullptr)
        row->horizontalAlign = "right";
}

void VMiniGameFacebookRequestsDialog::addSubmit(const std::shared_ptr<Button>& button) {
    submit = button;
    submit->click = [this] { onSubmit(); };
    addButton(submit);
}

void VMiniGameFacebookRequestsDialog::addToggle(const std::shared_ptr<ButtonToggle>& t) {
    toggle = t;
    toggle->signalToggled.add([this] { onToggle(); });
    addChild(toggle);
}

void VMiniGameFacebookRequestsDialog::addList(const std::shared_ptr<InfiniteList>& l) {
    list = l;
    list->multipleSelection = true;
    list->setPosition(innerL(), innerT());
    // The list dies with the dialog, and so does its listener.
    list->signalChange.add([this] { onSelect(); });
    addChild(list);
}

void VMiniGameFacebookRequestsDialog::setupRequests(const Setup& setup) {
    // Anything but an array becomes an empty one, so the code below can rely on an array. The copy
    // is const because the list reads the same object.
    requests = std::make_shared<const Value>(setup.requests.is_array() ? setup.requests : Value::array());
    selectFn = setup.selectFn;
    if (list)
        list->setItems(requests);
    // Must follow setItems(), as it selects by positions in the new array.
    selectAll(true);
}

void VMiniGameFacebookRequestsDialog::resize(double width, double height) {
    orvane::VMiniGameFacebookRequestsDialog::resize(width, height);
    if (list) {
        list->setPosition(innerL(), innerT());
        // The list fills the whole inner area; a dialog too small for its borders gives it height
        // 0 and not a negative one.
        list->resize(innerW(), std::max(0.0, innerH()));
    }
    if (toggle && buttons)
        toggle->setPosition(innerL(), buttons->y() + Spacing::integerHalf(buttonsHeight() - toggle->h()));
}

void VMiniGameFacebookRequestsDialog::selectAll(bool value) {
    if (toggle)
        toggle->setSelected(value);
    if (!list)
        return;
    std::vector<std::uint32_t> chosen;
    // With false, or before any setup, chosen stays empty and the call clears the selection.
    if (value && requests)
        for (std::uint32_t i = 0; i < requests->size(); ++i)
            if (enabledAt(requests.get(), i))
                chosen.push_back(i);
    list->setSelectedIndices(chosen);
}

void VMiniGameFacebookRequestsDialog::onSubmit() {
    // Without a list or a selection the callback still runs, with an empty array. The records are
    // copied in the order of the list's selected indices.
    Value chosen = Value::array();
    if (list)
        for (const std::uint32_t i : list->selectedIndices())
            if (enabledAt(requests.get(), i))
                chosen.push_back((*requests)[i]);
    if (selectFn)
        selectFn(chosen);
}

void VMiniGameFacebookRequestsDialog::onToggle() {
    if (toggle)
        selectAll(toggle->selected());
}

void VMiniGameFacebookRequestsDialog::onSelect() {
    // A tap selects a disabled row like any other: it is taken out again.
    if (!list || deselecting_)
        return;
    // With rows 0, 2 and 3 selected and row 2 disabled, kept becomes {0, 3}. It is a vector of its
    // own, because the list's selection is about to be replaced.
    const auto& selected = list->selectedIndices();
    std::vector<std::uint32_t> kept;
    std::copy_if(selected.begin(), selected.end(), std::back_inserter(kept),
                 [this](std::uint32_t i) { return enabledAt(requests.get(), i); });
    // Equal sizes mean nothing was filtered out, so the list is left alone.
    if (kept.size() == selected.size())
        return;
    // Replacing the selection can signal a change and enter this method again; the flag makes that
    // inner call return at once.
    deselecting_ = true;
    list->setSelectedIndices(kept);
    deselecting_ = false;
}

} // namespace orvane::community
