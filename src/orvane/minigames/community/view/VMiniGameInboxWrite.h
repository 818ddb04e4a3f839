// The compose form: the recipient search with a chip per chosen recipient under it, the subject,
// the text and the send button, stacked in a scroller. It edits the draft in place: recipients at
// once, subject and text when sending.
#pragma once

#include "orvane/minigames/MiniGameInboxRecipient.h"
#include "orvane/minigames/view/VMiniGameInboxWrite.h"
#include "orvane/promise/Promise.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace orvane {

class MiniGameInboxMessage;
class Scroller;

namespace community {

class VMiniGameInboxWrite : public orvane::VMiniGameInboxWrite {
public:
    using Message = std::shared_ptr<MiniGameInboxMessage>;
    static constexpr double GAP = 10;
    static constexpr double CHIP_GAP = 4;

    struct Data {
        std::vector<MiniGameInboxRecipient> eligible;
        Message message;
        std::function<Promise<bool>(const Message&)> sendFn;
    };

    explicit VMiniGameInboxWrite(MiniGame* game);
    ~VMiniGameInboxWrite() override;

    void addRecipientInput(const std::shared_ptr<Input>& input) override;
    void addTitleInput(const std::shared_ptr<Input>& input) override;
    void addAutoComplete(const std::shared_ptr<InputAutoComplete>& autoComplete) override;
    void addMessageTextarea(const std::shared_ptr<TextArea>& textArea) override;
    void addSend(const std::shared_ptr<Button>& button) override;
    // Appends the recipient to the draft with its chip, unless the draft has one of that id.
    void addRecipient(const MiniGameInboxRecipient& recipient) override;

    void setup(const Data& data);
    // The keyboard in the text area.
    void focus();
    // Subject and text into the draft, then the send action.
    Promise<bool> sendMessage();

    void resize(double width, double height) override;
    void dispose() override;

    std::vector<MiniGameInboxRecipient> eligible;
    Message message;
    std::function<Promise<bool>(const Message&)> sendFn;
    // Closes the compose dialog; set by the controller.
    std::function<void()> hideFn;

    std::shared_ptr<Scroller> scroller;
    std::shared_ptr<Container> recipientsWrapper;
    std::shared_ptr<Input> titleInput;
    std::shared_ptr<TextArea> messageTextarea;
    std::shared_ptr<Button> send;
    std::shared_ptr<InputAutoComplete> titleAutoComplete;
    // The chips, by recipient id, and their order.
    std::map<std::string, std::shared_ptr<Button>> recipientButtons;
    std::vector<std::string> recipientOrder;

protected:
    void removeRecipient(const MiniGameInboxRecipient& recipient);
    void addRecipientButton(const MiniGameInboxRecipient& recipient);
    void removeRecipientButton(const MiniGameInboxRecipient& recipient);

private:
    void attachSearch();
    void place();

    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace community
} // namespace orvane
