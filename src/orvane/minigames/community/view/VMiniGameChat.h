// The guild chat on screen: the timeline as a list anchored at the bottom (newest last), following
// the timeline's additions, changes and removals, with an input line and a send button. Sending
// (the button, or Enter in the input) hands the typed text to the post function, one post at a
// time; a failed post puts the text back and shakes the input.
#pragma once

#include "orvane/minigames/view/VMiniGameChat.h"
#include "orvane/promise/Promise.h"
#include "orvane/scene/containers/InfiniteDynamicList.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace orvane {

class InfiniteDynamicListInverted;
class MiniGameChat;
class OnceAnimationShake;

namespace community {

class VMiniGameChat : public orvane::VMiniGameChat {
public:
    using Item = std::shared_ptr<MiniGameChatItem>;
    using PostFn = std::function<Promise<Value>(const std::string& text)>;

    static constexpr std::uint32_t ROW_GAP = 20;
    static constexpr unsigned KEY_ENTER = 13;
    static constexpr double SCROLL_TIME = 0.5;

    struct Data {
        std::shared_ptr<MiniGameChat> chat;
        PostFn postFn;
    };

    explicit VMiniGameChat(MiniGame* game);
    ~VMiniGameChat() override;

    void addInput(const std::shared_ptr<Input>& i) override;
    void addSubmit(const std::shared_ptr<Button>& button) override;
    // Appends the item to the list, as an item added to the timeline is.
    void addItem(const Item& item) override;

    using Container::setup;
    void setup(const Data& data);
    // Stops following the timeline.
    void cleanup() override;
    void resize(double width, double height) override;

    // Posts the input's text unless a post of this view is pending; the post's promise, or an
    // empty one when nothing was sent.
    Promise<void> send();
    bool isPosting() const { return posting_; }

    std::shared_ptr<MiniGameChat> chat;
    PostFn postFn;

    std::shared_ptr<InfiniteDynamicListInverted> list;
    std::shared_ptr<Input> input;
    std::shared_ptr<Button> submit;

private:
    static Value keyOf(const Item& item);
    Item itemOf(const Value& value) const;
    InfiniteDynamicList::Pool& poolOf(const Value& value);
    void follow();
    void unfollow();
    void place();

    std::map<std::uint32_t, Item> items_;
    std::map<std::type_index, std::unique_ptr<InfiniteDynamicList::Pool>> pools_;
    rt::SlotId added_ = 0;
    rt::SlotId removed_ = 0;
    rt::SlotId updated_ = 0;
    rt::SlotId keyUp_ = 0;
    bool posting_ = false;
    double measuredWidth_ = -1;
    std::shared_ptr<OnceAnimationShake> shake_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace community
} // namespace orvane
