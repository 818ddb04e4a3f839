// The friend picker: a search field, a grid of friend tiles with multiple selection, a select-all
// toggle at the left of the button row and the send button at its right. A friend's choice lives in
// its own selected flag, so a friend the search hides stays chosen; the grid's selection covers
// only the friends shown. The send button's label carries the number chosen unless all are.
#pragma once

#include "orvane/minigames/view/VMiniGameFacebookFriendsDialog.h"
#include "runtime/loop/Loop.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace orvane::community {

class VMiniGameFacebookFriendsDialog : public orvane::VMiniGameFacebookFriendsDialog {
public:
    // Seconds between the last change of the search text and the filtering.
    static constexpr double FILTER_DELAY_MS = 200;

    ~VMiniGameFacebookFriendsDialog() override;

    void init() override;
    void addSearch(const std::shared_ptr<Input>& search) override;
    void addSubmit(const std::shared_ptr<Button>& button) override;
    void addToggle(const std::shared_ptr<ButtonToggle>& t) override;
    void addList(const std::shared_ptr<InfiniteTiledList>& l) override;
    // Shows every friend and chooses them all.
    void setupFriends(const Setup& setup) override;
    void resize(double width, double height) override;
    void dispose() override;

    // Every friend gets the choice; the grid selects every friend shown, or none.
    void selectAll(bool value);
    // The friends shown now, by their position in items.
    const std::vector<std::size_t>& shown() const { return shown_; }
    // Whether a filtering waits for its delay.
    bool filterPending() const { return filterTimer_ != 0; }

    std::shared_ptr<Button> submit;
    std::shared_ptr<ButtonToggle> toggle;
    std::shared_ptr<InfiniteTiledList> list;
    std::vector<FacebookFriend> items;
    std::function<void(const std::vector<FacebookFriend>& chosen)> selectFn;

protected:
    void onSubmit();
    void onToggle();
    void onSelect();
    // Runs the filtering at once with the search text of this moment.
    void filter();

private:
    void scheduleFilter();
    void cancelFilter();
    void showSubmitLabel();

    std::vector<std::size_t> shown_;
    rt::TimerId filterTimer_ = 0;
};

} // namespace orvane::community
