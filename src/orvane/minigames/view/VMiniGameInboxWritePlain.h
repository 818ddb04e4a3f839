// A new message without behaviour of its own: the recipient field with the chips of the chosen
// recipients under it, then the subject, the text and the send button, one under the other; the
// suggestions show under the recipient field.
#pragma once

#include "orvane/minigames/view/VMiniGameInboxWrite.h"
#include <vector>

namespace orvane {

class VMiniGameInboxWritePlain : public VMiniGameInboxWrite {
public:
    using VMiniGameInboxWrite::VMiniGameInboxWrite;

    void addRecipientInput(const std::shared_ptr<Input>& input) override;
    void addTitleInput(const std::shared_ptr<Input>& input) override;
    void addAutoComplete(const std::shared_ptr<InputAutoComplete>& a) override;
    void addMessageTextarea(const std::shared_ptr<TextArea>& t) override;
    void addSend(const std::shared_ptr<Button>& button) override;
    void addRecipient(const MiniGameInboxRecipient& recipient) override;
    void resize(double width, double height) override;

    std::shared_ptr<Input> titleInput;
    std::shared_ptr<InputAutoComplete> autoComplete;
    std::shared_ptr<TextArea> textArea;
    std::shared_ptr<Button> send;
    std::vector<std::shared_ptr<Button>> recipients;
};

} // namespace orvane
