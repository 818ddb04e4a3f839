// The settings screen: a modal dialog with a scrolling list of option groups and single controls,
// and a footer line (the member id and the build) whose tap copies the member id.
#pragma once

#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/display/TouchListener.h"

#include <functional>
#include <memory>
#include <string>

namespace orvane {

class ButtonToggle;
class FiniteList;
class VMiniGameOptionsGroup;

class VMiniGameOptionsDialog : public VMiniGameDialog {
public:
    VMiniGameOptionsDialog();

    void addList(const std::shared_ptr<FiniteList>& l);
    // Sets the button's click when one is given, then adds it as a full-width item.
    void addOption(const std::shared_ptr<Button>& button, Button::ClickHandler click = nullptr);
    // Starts in the state; after each toggle the function gets the new state.
    void addOptionToggle(const std::shared_ptr<ButtonToggle>& toggle, bool initial, std::function<void(bool)> changed);
    void addGroup(const std::shared_ptr<VMiniGameOptionsGroup>& group);
    // A tap on it copies the clipboard text and says so in a device banner.
    void addFooter(const std::shared_ptr<Text>& text);
    // Stacks the list's items again.
    void updateList();

    void resize(double width, double height) override;
    void dispose() override;

    std::shared_ptr<FiniteList> list;
    std::shared_ptr<VMiniGameOptionsGroup> saveGroup;
    std::shared_ptr<VMiniGameOptionsGroup> profileGroup;
    std::shared_ptr<VMiniGameOptionsGroup> settingsGroup;
    std::shared_ptr<VMiniGameOptionsGroup> supportGroup;
    std::shared_ptr<VMiniGameOptionsGroup> legalGroup;
    std::shared_ptr<VMiniGameOptionsGroup> testingGroup;
    std::shared_ptr<Text> footer;
    std::string clipboard;
    TouchListener footerTl;

protected:
    virtual void onFooterClick();
};

} // namespace orvane
