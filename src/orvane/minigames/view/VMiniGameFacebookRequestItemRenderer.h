// A row of the requests dialog: a check box, the sender's picture and name, the request's message
// as its formatter writes it, and the picture of the request's kind. Declared here with its
// builders; the community library gives the theme its own through the view makers, and
// VMiniGameFacebookRequestItemRendererPlain only holds the parts.
#pragma once

#include "orvane/scene/containers/IInfiniteContainerItem.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/utils/Value.h"

#include <functional>
#include <memory>
#include <string>

namespace orvane {

class MiniGame;
class VMiniGameFacebookPicture;

class VMiniGameFacebookRequestItemRenderer : public Button, public IInfiniteContainerItem {
public:
    // The message of a request record ("data", "from").
    using MessageFormatter = std::function<std::string(const Value& request)>;

    virtual void addCheck(const std::shared_ptr<Button>& button) = 0;
    virtual void addPicture(const std::shared_ptr<VMiniGameFacebookPicture>& picture) = 0;
    virtual void addUsername(const std::shared_ptr<Text>& text) = 0;
    // The text that shows the formatter's message.
    virtual void addMessage(const std::shared_ptr<Text>& text) = 0;
    virtual void addImage(const std::shared_ptr<rt::Texture>& texture) = 0;

    MiniGame* game = nullptr;
    std::shared_ptr<Text> message;
    MessageFormatter messageFormatter;
};

} // namespace orvane
