// The style record of one dialog: its background, inner paddings and the background's margins, the
// buttons row, the title and message styles, the overlay's colour, the close button and where the
// close button and the currency badge sit. Every dialog holds its own copy of the theme's record.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace orvane {

class ButtonSettings;
class ScaleGridTexture;
class TextSettings;

class MiniGameDialogSettings {
public:
    void setPadding(int value) { paddingL = paddingT = paddingR = paddingB = value; }
    void setMargin(int value) { marginL = marginT = marginR = marginB = value; }

    // Every field but disposeOnHide, which starts false; the text and close styles are copied
    // deeply, the background texture is shared.
    std::shared_ptr<MiniGameDialogSettings> clone() const;

    std::shared_ptr<ScaleGridTexture> texture;
    int paddingL = 0;
    int paddingT = 0;
    int paddingR = 0;
    int paddingB = 0;
    // How far the background reaches beyond the dialog's box.
    int marginL = 0;
    int marginT = 0;
    int marginR = 0;
    int marginB = 0;
    int layoutGap = 0;
    std::string layoutButtonsAlign = "center";
    // Kept around a dialog that has no size in the theme's table.
    int fullscreenMargin = 0;
    int titleY = 0;
    // Between the title's bottom and the inner rectangle.
    int titleSpacing = 0;
    int titlePaddingL = 0;
    int titlePaddingR = 0;
    std::shared_ptr<TextSettings> titleSettings;
    std::shared_ptr<TextSettings> textSettings;
    std::uint32_t overlayColor = 0;
    double overlayOpacity = 1;
    bool isCloseableOutside = false;
    bool noCloseButton = false;
    // Set by each showing: the dialog is destroyed when it leaves.
    bool disposeOnHide = false;
    // None: the theme's own close button.
    std::shared_ptr<ButtonSettings> closeSettings;
    int closeOffsetX = 0;
    int closeOffsetY = 0;
    int currencyOffsetX = 0;
    int currencyOffsetY = 0;
};

} // namespace orvane
