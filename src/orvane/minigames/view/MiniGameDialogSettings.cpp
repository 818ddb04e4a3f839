/*
 * The memberwise copy carries over the plain fields at once but still shares the style records, so
 * each one that is set is then replaced by its own clone; unset ones stay null.
 */
#include "orvane/minigames/view/MiniGameDialogSettings.h"

#include "orvane/scene/controls/ButtonSettings.h"
#include "orvane/scene/text/TextSettings.h"

namespace orvane {

std::shared_ptr<MiniGameDialogSettings> MiniGameDialogSettings::clone() const {
    auto copy = std::make_shared<MiniGameDialogSettings>(*this);
    copy->disposeOnHide = false;
    if (titleSettings)
        copy->titleSettings = titleSettings->cloneSettings();
    if (textSettings)
        copy->textSettings = textSettings->cloneSettings();
    if (closeSettings)
        copy->closeSettings = closeSettings->clone();
    return copy;
}

} // namespace orvane
