// A friend cell without behaviour of its own: the picture at the left, the check box at the right
// and the name between them, all centred on the height.
#pragma once

#include "orvane/minigames/view/VMiniGameFacebookFriendItemRenderer.h"

namespace orvane {

class VMiniGameFacebookFriendItemRendererPlain : public VMiniGameFacebookFriendItemRenderer {
public:
    void addPicture(const std::shared_ptr<VMiniGameFacebookPicture>& p) override;
    void addUsername(const std::shared_ptr<Text>& text) override;
    void addCheck(const std::shared_ptr<Button>& button) override;
    void setList(InfiniteContainer* l) override { list = l; }
    void setData(const Value& value) override;
    void setW(double value) override;
    void setH(double value) override;

    std::shared_ptr<VMiniGameFacebookPicture> picture;
    std::shared_ptr<Text> username;
    std::shared_ptr<Button> check;
    InfiniteContainer* list = nullptr;
    Value item;

private:
    void place();
};

} // namespace orvane
