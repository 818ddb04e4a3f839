// A full inbox message without behaviour of its own: the header (sender, recipients, details and
// subject) on its background, the body text on its own below it, and the reply button under the
// body, each spacing record placing its part.
#pragma once

#include "orvane/minigames/view/VMiniGameInboxMessage.h"

namespace orvane {

class VMiniGameInboxMessagePlain : public VMiniGameInboxMessage {
public:
    using VMiniGameInboxMessage::VMiniGameInboxMessage;

    void addHeaderBackground(const std::shared_ptr<rt::DisplayObject>& b) override;
    void addBodyBackground(const std::shared_ptr<rt::DisplayObject>& b) override;
    void addFrom(const std::shared_ptr<Text>& t) override;
    void addTo(const std::shared_ptr<Text>& t) override;
    void addDetails(const std::shared_ptr<Text>& t) override;
    void addTitle(const std::shared_ptr<Text>& t) override;
    void addText(const std::shared_ptr<Text>& t) override;
    void addReply(const std::shared_ptr<Button>& button) override;
    void resize(double width, double height) override;

    std::shared_ptr<rt::DisplayObject> headerBackground;
    std::shared_ptr<rt::DisplayObject> bodyBackground;
    std::shared_ptr<Text> from;
    std::shared_ptr<Text> to;
    std::shared_ptr<Text> details;
    std::shared_ptr<Text> title;
    std::shared_ptr<Text> text;
    std::shared_ptr<Button> reply;
};

} // namespace orvane
