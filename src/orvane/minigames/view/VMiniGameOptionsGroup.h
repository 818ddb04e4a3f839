// One group of the options dialog: an optional separator line and title above a column of rows,
// each row a full-width control or several controls of equal width side by side. Changing the
// group's width sizes its title, separator and rows again.
#pragma once

#include "orvane/scene/containers/Container.h"
#include "orvane/scene/controls/Button.h"

#include <memory>
#include <vector>

namespace orvane {

class Text;
class VMiniGameOptionsDialog;

class VMiniGameOptionsGroup : public Container {
public:
    VMiniGameOptionsGroup();

    // As wide as the group; the rows start gap below it.
    void addSeparator(const std::shared_ptr<rt::DisplayObject>& line);
    // As wide as the group; the rows start right below it.
    void addTitle(const std::shared_ptr<Text>& text);
    // As wide as the group, below the rows before it; the dialog's list follows.
    void addRow(const std::shared_ptr<Container>& row);
    // Sets the button's click when one is given, then makes it a row of its own.
    void addOption(const std::shared_ptr<Button>& button, Button::ClickHandler click = nullptr);
    // One new row holding the controls side by side, each (width - gap × (n - 1)) / n wide, whole.
    void addOptions(const std::vector<std::shared_ptr<Container>>& controls);

    void setW(double value) override;

    // Set when the group is added to a dialog.
    std::weak_ptr<VMiniGameOptionsDialog> dialog;
    std::shared_ptr<Text> title;
    std::shared_ptr<rt::DisplayObject> separator;
    std::shared_ptr<Container> content;
    int gap = 10;
    // The rows of several controls.
    std::vector<std::shared_ptr<Container>> rows;

private:
    void layoutRow(Container& row) const;
    void layoutParts();
};

} // namespace orvane
