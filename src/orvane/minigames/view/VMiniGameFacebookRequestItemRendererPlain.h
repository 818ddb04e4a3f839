// A request row without behaviour of its own: check box, picture, the sender's name over the
// message, and the kind's picture at the right; its data fills the name and, through the
// formatter, the message.
#pragma once

#include "orvane/minigames/view/VMiniGameFacebookRequestItemRenderer.h"

namespace orvane {

class VMiniGameFacebookRequestItemRendererPlain : public VMiniGameFacebookRequestItemRenderer {
public:
    void addCheck(const std::shared_ptr<Button>& button) override;
    void addPicture(const std::shared_ptr<VMiniGameFacebookPicture>& p) override;
    void addUsername(const std::shared_ptr<Text>& text) override;
    void addMessage(const std::shared_ptr<Text>& text) override;
    void addImage(const std::shared_ptr<rt::Texture>& texture) override;
    void setList(InfiniteContainer* l) override { list = l; }
    // A request record: "from.name" is the name, the formatter writes the message.
    void setData(const Value& value) override;
    void setW(double value) override;
    void setH(double value) override;

    std::shared_ptr<Button> check;
    std::shared_ptr<VMiniGameFacebookPicture> picture;
    std::shared_ptr<Text> username;
    std::shared_ptr<Image> image;
    InfiniteContainer* list = nullptr;
    Value request;

private:
    void place();
};

} // namespace orvane
