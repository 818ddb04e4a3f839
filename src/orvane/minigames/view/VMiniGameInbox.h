// The inbox: a back button, a new-message button and the list of messages. Declared here with its
// builders; the community library gives the theme its own through the view makers, and
// VMiniGameInboxPlain only holds the parts.
#pragma once

#include "orvane/minigames/view/VMiniGameView.h"

#include <memory>

namespace orvane {

class Button;
class InfiniteList;

class VMiniGameInbox : public VMiniGameView {
public:
    using VMiniGameView::VMiniGameView;

    virtual void addBack(const std::shared_ptr<Button>& button) = 0;
    virtual void addWrite(const std::shared_ptr<Button>& button) = 0;
    virtual void addList(const std::shared_ptr<InfiniteList>& list) = 0;
};

} // namespace orvane
