// A row of the requests dialog: the check at the left, the sender's picture, the request's message
// as its formatter writes it, and the picture of the request's kind at the right edge. Its data is
// a pending request record; a request whose "enabled" is false shows a disabled, clear row.
#pragma once

#include "orvane/minigames/view/VMiniGameFacebookRequestItemRenderer.h"

namespace orvane::community {

class VMiniGameFacebookRequestItemRenderer : public orvane::VMiniGameFacebookRequestItemRenderer {
public:
    void addCheck(const std::shared_ptr<Button>& button) override;
    void addPicture(const std::shared_ptr<orvane::VMiniGameFacebookPicture>& p) override;
    // The row's only text is the message: a name text the theme gives is kept out of sight.
    void addUsername(const std::shared_ptr<Text>& text) override;
    void addMessage(const std::shared_ptr<Text>& text) override;
    void addImage(const std::shared_ptr<rt::Texture>& texture) override;
    void setList(InfiniteContainer* l) override { list = l; }
    // An empty value changes nothing.
    void setData(const Value& value) override;
    void setW(double value) override;
    void setH(double value) override;

    // Whether a request record may be chosen: its "enabled" is anything but false.
    static bool isEnabled(const Value& request);

    std::shared_ptr<Button> check;
    std::shared_ptr<orvane::VMiniGameFacebookPicture> picture;
    std::shared_ptr<Text> username;
    std::shared_ptr<Image> image;
    InfiniteContainer* list = nullptr;
    Value request;

private:
    void placeV();
    void placeH();
};

} // namespace orvane::community
