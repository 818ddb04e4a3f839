// A dialog of the edition that draws its panel without the title band while its title is hidden or
// empty, its content then starting near the panel's top; with a title it is the banded panel of
// the theme's record. Alerts and confirmations open without a title and may be given one later.
#pragma once

#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/scene/text/Text.h"
#include "orvane/scene/textures/ScaleGridTexture.h"

#include <memory>

namespace pwk {

template <class Dialog> class VBandlessDialog : public Dialog {
public:
    // The band-less panel and the top padding that goes with it; the banded panel and its padding
    // are the dialog's own settings when this is called.
    void setBandless(std::shared_ptr<orvane::ScaleGridTexture> texture, int paddingT) {
        if (!this->settings || !texture)
            return;
        bandless_ = std::move(texture);
        bandlessPaddingT_ = paddingT;
        banded_ = this->settings->texture;
        bandedPaddingT_ = this->settings->paddingT;
    }

    void resize(double width, double height) override {
        if (bandless_ && this->settings) {
            const bool titled = this->title && this->title->visible() && !this->title->text().empty();
            const auto& texture = titled ? banded_ : bandless_;
            if (this->settings->texture != texture) {
                this->settings->texture = texture;
                this->settings->paddingT = titled ? bandedPaddingT_ : bandlessPaddingT_;
                this->addBackground(texture);
            }
        }
        Dialog::resize(width, height);
    }

private:
    std::shared_ptr<orvane::ScaleGridTexture> bandless_;
    std::shared_ptr<orvane::ScaleGridTexture> banded_;
    int bandlessPaddingT_ = 0;
    int bandedPaddingT_ = 0;
};

} // namespace pwk
