/*
 * Shows join requests in a scrolling list whose items are plain indexes into the requests vector.
 * Rows and row taps both go through requestAt to turn an index back into a member. The answers
 * travel the other way: a row calls the list's lambda, which calls the function last given to
 * setup.
 */
#include "orvane/minigames/community/view/VMiniGameGuildRequestList.h"

#include "orvane/minigames/MiniGameGuildMember.h"
#include "orvane/minigames/community/view/VMiniGameGuildRequest.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/utils/JSONUtils.h"

#include <stdexcept>

namespace orvane::community {

VMiniGameGuildRequestList::VMiniGameGuildRequestList(MiniGame* game) : orvane::VMiniGameGuildRequestList(game) {
    if (!theme)
        throw std::logic_error("VMiniGameGuildRequestList: the game has no shell theme");
    // Rows made later still call this list's functions of the moment.
    std::weak_ptr<MiniGameTheme> weakTheme = theme;
    // The factory holds the theme weakly, so the list does not keep it alive; once the theme is
    // gone, it makes no row.
    list = std::make_shared<InfiniteList>(
        [this, weakTheme]() -> std::shared_ptr<Container> {
            const auto styled = weakTheme.lock();
            if (!styled)
                return nullptr;
            auto made = styled->createGuildRequestItem();
            // The theme may supply another kind of row. Such a row is still returned, but gets no
            // resolver or answer functions from here.
            if (auto row = std::dynamic_pointer_cast<VMiniGameGuildRequest>(made)) {
                row->memberOf = [this](const Value& item) { return requestAt(item); };
                row->acceptFn = [this](const std::shared_ptr<MiniGameGuildMember>& m) {
                    if (acceptFn)
                        acceptFn(m);
                };
                row->rejectFn = [this](const std::shared_ptr<MiniGameGuildMember>& m) {
                    if (rejectFn)
                        rejectFn(m);
                };
            }
            return made;
        },
        ROW_HEIGHT, 0);
    list->signalClick.add([this] {
        const Value* item = list->selectedItem();
        if (!item || !profileFn)
            return;
        // An item that no longer matches a request opens nothing.
        if (const auto member = requestAt(*item))
            profileFn(member);
    });
    addChild(list);
}

void VMiniGameGuildRequestList::setup(const Data& data) {
    // The requests are replaced before the items are set, because rows look their index up in this
    // vector when they get their data. Three requests become the items 0, 1 and 2.
    requests = data.requests;
    acceptFn = data.acceptFn;
    rejectFn = data.rejectFn;
    profileFn = data.profileFn;
    auto items = std::make_shared<Value>(Value::array());
    for (std::size_t i = 0; i < requests.size(); ++i)
        items->push_back(i);
    list->setItems(std::move(items));
}

std::shared_ptr<MiniGameGuildMember> VMiniGameGuildRequestList::requestAt(const Value& item) const {
    if (!item.is_number_unsigned() && !item.is_number_integer())
        return nullptr;
    const auto index = JSONUtils::toUint(item);
    // An index past the end gives none, so an item left from a longer list cannot read outside the
    // vector: with 3 requests, index 3 is refused.
    return index < requests.size() ? requests[index] : nullptr;
}

void VMiniGameGuildRequestList::resize(double width, double height) {
    orvane::VMiniGameGuildRequestList::resize(width, height);
    list->resize(width, height);
}

} // namespace orvane::community
