// The boot splash, on the classic display list above the GPU display so that it shows before the
// GPU display has started: a background that covers the screen, a logo above a progress bar (or a
// message in the bar's place), the maker's brand at the bottom and a small label at the bottom left.
// Every part is scaled like the background, at most twice.
#pragma once

#include "runtime/classic/Sprite.h"
#include "runtime/classic/TextFormat.h"
#include "runtime/display/BitmapData.h"

#include <cstdint>
#include <memory>
#include <string>

namespace rt::classic {
class Bitmap;
class TextField;
} // namespace rt::classic

namespace orvane {

class VMiniGameSplashScreen : public rt::classic::Sprite {
public:
    static constexpr double MAX_SCALE = 2;

    // A 100 × 100 rectangle of the colour, fully opaque.
    void addBackgroundQuad(std::uint32_t color = 0);
    void addBackgroundImage(const std::shared_ptr<const rt::BitmapData>& bitmap);
    void addLogo(const std::shared_ptr<const rt::BitmapData>& bitmap);
    void addBrandLogo(const std::shared_ptr<const rt::BitmapData>& bitmap);
    // 400 pixels wide, the format's size + 6 high, not selectable, with a glow of that colour and size.
    void addLabel(const rt::classic::TextFormat& format, std::uint32_t glowColor, double glowSize);
    // The frame, and over it the bar, which a mask of the frame's size reveals from the left.
    void addLoadingBar(const std::shared_ptr<const rt::BitmapData>& barBit,
                       const std::shared_ptr<const rt::BitmapData>& backgroundBit);
    // A centred, wrapping message field 500 pixels wide whose height follows its text; hidden.
    void addTextField(rt::classic::TextFormat format);

    // The bar instead of the message.
    void showLoading();
    // The message instead of the bar.
    void showText(const std::string& text);
    // The share of the bar shown from its left edge; not clamped.
    void showProgress(double value);
    void showLabel(const std::string& text);

    // Lays every part out for a screen of that many pixels.
    void resize(double width, double height);
    // The scale the last layout gave the parts.
    double scale() const { return scale_; }

    std::shared_ptr<rt::classic::DisplayObject> background;
    std::shared_ptr<rt::classic::Bitmap> logo;
    std::shared_ptr<rt::classic::Bitmap> brand;
    std::shared_ptr<rt::classic::Sprite> loading;
    // Masks the bar; not on the display list itself.
    std::shared_ptr<rt::classic::Sprite> loadingMask;
    std::shared_ptr<rt::classic::TextField> label;
    double loadingRatio = 0.75;
    unsigned paddingBrand = 30;
    unsigned paddingLabel = 5;
    std::shared_ptr<rt::classic::TextField> textField;

private:
    std::shared_ptr<rt::classic::Bitmap> bitmapOf(const std::shared_ptr<const rt::BitmapData>& bitmap);

    double scale_ = 1;
};

} // namespace orvane
