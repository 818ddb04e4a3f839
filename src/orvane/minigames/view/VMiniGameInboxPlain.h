// The inbox without behaviour of its own: the back button at the top left, the new-message button
// at the top right and the list under them.
#pragma once

#include "orvane/minigames/view/VMiniGameInbox.h"

namespace orvane {

class VMiniGameInboxPlain : public VMiniGameInbox {
public:
    using VMiniGameInbox::VMiniGameInbox;

    void addBack(const std::shared_ptr<Button>& button) override;
    void addWrite(const std::shared_ptr<Button>& button) override;
    void addList(const std::shared_ptr<InfiniteList>& l) override;
    void resize(double width, double height) override;

    std::shared_ptr<Button> back;
    std::shared_ptr<Button> write;
    std::shared_ptr<InfiniteList> list;
};

} // namespace orvane
