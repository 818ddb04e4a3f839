// Asks which progress to keep when an outside account turns out to belong to another account: the
// other account's (load) or this one's (overwrite); each button shows the account it keeps.
#pragma once

#include "orvane/minigames/seams/UiHost.h"
#include "orvane/minigames/view/VMiniGameDialogMessage.h"

#include <functional>
#include <memory>
#include <string>

namespace orvane {

class VMiniGameLinkDialog : public VMiniGameDialogMessage {
public:
    VMiniGameLinkDialog();

    void addLoad(const std::shared_ptr<Button>& button);
    void addOverwrite(const std::shared_ptr<Button>& button);
    // Closes as the player does.
    void addCancel(const std::shared_ptr<Button>& button);

    using Container::setup;
    // Takes the choice's fields; the message names the service, each button the account it keeps.
    void setup(const UiHost::LinkDialog& data);

    void resize(double width, double height) override;

    std::string service;
    std::function<Promise<void>()> loadFn;
    std::function<Promise<void>()> overwriteFn;
    Value remote;
    Value local;
    std::function<std::string(const Value& account)> displayFn;
    std::shared_ptr<Button> load;
    std::shared_ptr<Button> overwrite;
    std::shared_ptr<Button> cancel;

private:
    std::string display(const Value& account) const;
};

} // namespace orvane
