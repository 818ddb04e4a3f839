// An opened inbox message: a header with the sender, the recipients, the title and the date at the
// top right, the text in the body below, and a reply button under it for messages from a member.
// Lines without content take no room.
#pragma once

#include "orvane/minigames/view/VMiniGameInboxMessage.h"

#include <functional>
#include <memory>

namespace orvane {

class MiniGameInboxMessage;

namespace community {

class VMiniGameInboxMessage : public orvane::VMiniGameInboxMessage {
public:
    using Message = std::shared_ptr<MiniGameInboxMessage>;
    static constexpr double FOOTER_GAP = 10;

    struct Data {
        Message message;
        std::function<void(const Message&)> replyFn;
    };

    using orvane::VMiniGameInboxMessage::VMiniGameInboxMessage;

    void addHeaderBackground(const std::shared_ptr<rt::DisplayObject>& b) override;
    void addBodyBackground(const std::shared_ptr<rt::DisplayObject>& b) override;
    void addFrom(const std::shared_ptr<Text>& t) override;
    void addTo(const std::shared_ptr<Text>& t) override;
    void addDetails(const std::shared_ptr<Text>& t) override;
    void addTitle(const std::shared_ptr<Text>& t) override;
    void addText(const std::shared_ptr<Text>& t) override;
    void addReply(const std::shared_ptr<Button>& button) override;

    void setup(const Data& data);
    void resize(double width, double height) override;
    // From the top to the bottom of the reply button (or of the body without one).
    double contentHeight() const { return contentHeight_; }

    // Day/month/year hours:minutes in local time.
    static std::string dateText(double ms);

    Data data;
    std::shared_ptr<rt::DisplayObject> headerBackground;
    std::shared_ptr<rt::DisplayObject> bodyBackground;
    std::shared_ptr<Text> from;
    std::shared_ptr<Text> to;
    std::shared_ptr<Text> title;
    std::shared_ptr<Text> details;
    std::shared_ptr<Text> text;
    std::shared_ptr<Button> reply;

private:
    void place();

    double contentHeight_ = 0;
};

} // namespace community
} // namespace orvane
