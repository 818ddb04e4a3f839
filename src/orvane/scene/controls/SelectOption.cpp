/*
 * Shows a value by running it through the select's formatters whenever data is set. The formatters
 * are read at that moment, so a changed one takes effect with the next setData().
 */
#include "orvane/scene/controls/SelectOption.h"

#include "orvane/scene/controls/Select.h"
#include "orvane/scene/controls/SelectSettings.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/text/Text.h"

#include <stdexcept>

namespace orvane {

SelectOption::SelectOption(Select& s) : select(&s) {
    if (!s.settings)
        throw std::logic_error("SelectOption: the select's settings must be set first");
    spacing = s.settings->optionSpacing;
}

void SelectOption::setData(const Value& value) {
    InfiniteContainerItemButton::setData(value);
    if (icon() && select->formatIcon()) {
        if (auto t = select->formatIcon()(value)) {
            if (auto image = iconImage())
                image->setTexture(t);
            icon()->setVisible(true);
        } else {
            icon()->setVisible(false);
        }
    }
    if (!label())
        return;
    if (select->formatText()) {
        // An empty text hides the label and leaves its old text in place.
        std::string text = select->formatText()(value);
        label()->setVisible(!text.empty());
        if (!text.empty())
            setTextLabel(std::move(text));
    } else {
        // Strings are taken as they are because dump() would put quotes around them; a number such
        // as 3 becomes "3".
        setTextLabel(value.is_string() ? value.get<std::string>() : value.dump());
        label()->setVisible(true);
    }
}

} // namespace orvane
