// The inbox: a menu with the back button (shown while a message is open) and the new-message
// button, over a scroller of two panes side by side, the list of the member's messages at the left
// and the opened message at the right, which slides in when a row is tapped.
#pragma once

#include "orvane/minigames/view/VMiniGameInbox.h"
#include "orvane/promise/Promise.h"
#include "orvane/scene/containers/Spacing.h"

#include <functional>
#include <memory>

namespace orvane {

class Member;
class MiniGameInboxMessage;
class Scroller;

namespace community {

class VMiniGameInboxMessage;

class VMiniGameInbox : public orvane::VMiniGameInbox {
public:
    using Message = std::shared_ptr<MiniGameInboxMessage>;
    static constexpr double SLIDE_TIME = 0.2;

    struct Data {
        std::shared_ptr<Member> member;
        std::function<void()> writeFn;
        std::function<void(const Message&)> replyFn;
    };

    explicit VMiniGameInbox(MiniGame* game);
    ~VMiniGameInbox() override;

    void addBack(const std::shared_ptr<Button>& button) override;
    void addWrite(const std::shared_ptr<Button>& button) override;
    void addList(const std::shared_ptr<InfiniteList>& l) override;

    // Lists the member's inbox.
    void setup(const Data& data);
    // Marks the message read and slides its view in; settles when the slide has ended.
    Promise<bool> showMessage(const Message& m);
    // The list again, its rows refreshed; settles when the slide has ended.
    Promise<bool> showInbox();
    // The list follows the inbox's messages as they are now.
    void refresh();

    void resize(double width, double height) override;
    void dispose() override;

    Data data;
    Spacing spacing;
    std::shared_ptr<Container> menu;
    std::shared_ptr<Button> back;
    std::shared_ptr<Button> write;
    std::shared_ptr<Scroller> scroller;
    std::shared_ptr<InfiniteList> list;
    std::shared_ptr<VMiniGameInboxMessage> message;

private:
    void place();
    void placeMessage();
    Message messageAt(std::size_t index) const;

    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace community
} // namespace orvane
