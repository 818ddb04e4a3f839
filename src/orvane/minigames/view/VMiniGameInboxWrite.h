// A new inbox message: the recipient field with its suggestions and a chip per chosen recipient,
// the subject, the text and the send button. Declared here with its builders; the community
// library gives the theme its own through the view makers, and VMiniGameInboxWritePlain only holds
// the parts.
#pragma once

#include "orvane/minigames/view/VMiniGameView.h"

#include <memory>

namespace orvane {

class Button;
class Input;
class InputAutoComplete;
class MiniGameInboxRecipient;
class TextArea;

class VMiniGameInboxWrite : public VMiniGameView {
public:
    using VMiniGameView::VMiniGameView;

    virtual void addRecipientInput(const std::shared_ptr<Input>& input) = 0;
    virtual void addTitleInput(const std::shared_ptr<Input>& input) = 0;
    virtual void addAutoComplete(const std::shared_ptr<InputAutoComplete>& autoComplete) = 0;
    virtual void addMessageTextarea(const std::shared_ptr<TextArea>& textArea) = 0;
    virtual void addSend(const std::shared_ptr<Button>& button) = 0;
    // A chip for the recipient, made by the theme's createInboxRecipient.
    virtual void addRecipient(const MiniGameInboxRecipient& recipient) = 0;

    std::shared_ptr<Input> recipientInput;
};

} // namespace orvane
