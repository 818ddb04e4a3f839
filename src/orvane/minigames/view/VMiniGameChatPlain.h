// The chat without behaviour of its own: its rows one under the other, the spacing's gap apart,
// each made by the theme's row factory for its entry; the input and the submit button at the
// bottom.
#pragma once

#include "orvane/minigames/view/VMiniGameChat.h"
#include <vector>

namespace orvane {

class VMiniGameChatPlain : public VMiniGameChat {
public:
    using VMiniGameChat::VMiniGameChat;

    void addInput(const std::shared_ptr<Input>& i) override;
    void addSubmit(const std::shared_ptr<Button>& button) override;
    void addItem(const std::shared_ptr<MiniGameChatItem>& item) override;
    void resize(double width, double height) override;

    std::shared_ptr<Input> input;
    std::shared_ptr<Button> submit;
    std::vector<std::shared_ptr<VMiniGameChatItem>> rows;
};

} // namespace orvane
