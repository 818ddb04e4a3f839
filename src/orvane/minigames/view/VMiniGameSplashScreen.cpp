/*
 * Shows a start-up screen built from classic display objects: background, logos, label, loading
 * bar and message text. The add calls create the parts in drawing order, so the background goes in
 * first, and resize then scales and places those that exist. Bar and message share one spot, and
 * showLoading and showText switch between them. showProgress changes only how much of the bar its
 * mask lets through.
 */
#include "orvane/minigames/view/VMiniGameSplashScreen.h"

#include "runtime/classic/Bitmap.h"
#include "runtime/classic/Shape.h"
#include "runtime/classic/TextField.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

// Half of a size, in whole pixels rounded down.
double half(double size) {
    // Rounding down also holds for overhangs: -5 gives -3.
    return std::floor(size / 2);
}

} // namespace

std::shared_ptr<rt::classic::Bitmap>
VMiniGameSplashScreen::bitmapOf(const std::shared_ptr<const rt::BitmapData>& bitmap) {
    return std::make_shared<rt::classic::Bitmap>(bitmap, true);
}

void VMiniGameSplashScreen::addBackgroundQuad(std::uint32_t color) {
    auto quad = std::make_shared<rt::classic::Shape>();
    quad->graphics().beginFill(color, 1);
    // The size only has to be non-zero, since resize stretches the square from its own bounds
    // until it covers the screen.
    quad->graphics().drawRect(0, 0, 100, 100);
    quad->graphics().endFill();
    background = addChild(quad);
}

void VMiniGameSplashScreen::addBackgroundImage(const std::shared_ptr<const rt::BitmapData>& bitmap) {
    background = addChild(bitmapOf(bitmap));
}

void VMiniGameSplashScreen::addLogo(const std::shared_ptr<const rt::BitmapData>& bitmap) {
    logo = addChild(bitmapOf(bitmap));
}

void VMiniGameSplashScreen::addBrandLogo(const std::shared_ptr<const rt::BitmapData>& bitmap) {
    brand = addChild(bitmapOf(bitmap));
}

void VMiniGameSplashScreen::addLabel(const rt::classic::TextFormat& format, std::uint32_t glowColor, double glowSize) {
    label = std::make_shared<rt::classic::TextField>();
    label->setDefaultTextFormat(format);
    label->setWidth(400);
    // A format without a size counts as 12, which makes the field 18 high.
    label->setHeight(format.size.value_or(12) + 6);
    label->setSelectable(false);
    label->setMouseEnabled(false);
    label->setFilters({rt::classic::BitmapFilter::glow(glowColor, 1, glowSize, glowSize, glowSize)});
    addChild(label);
}

void VMiniGameSplashScreen::addLoadingBar(const std::shared_ptr<const rt::BitmapData>& barBit,
                                          const std::shared_ptr<const rt::BitmapData>& backgroundBit) {
    loading = std::make_shared<rt::classic::Sprite>();
    auto frame = bitmapOf(backgroundBit);
    // The mask takes the frame's size, so a full bar is revealed over the frame's whole width.
    const rt::Rectangle size = frame->contentBounds();
    loadingMask = std::make_shared<rt::classic::Sprite>();
    loadingMask->graphics().beginFill(0xFFFFFF);
    loadingMask->graphics().drawRect(0, 0, size.width, size.height);
    loadingMask->graphics().endFill();
    // At scale 0 none of the bar shows until showProgress opens the mask.
    loadingMask->setScaleX(0);
    loading->addChild(frame);
    auto bar = loading->addChild(bitmapOf(barBit));
    bar->setMask(loadingMask);
    addChild(loading);
}

void VMiniGameSplashScreen::addTextField(rt::classic::TextFormat format) {
    // The format is the method's own copy, so centring it doesn't alter the caller's.
    format.align = rt::classic::TextFormat::Align::center;
    textField = std::make_shared<rt::classic::TextField>();
    textField->setDefaultTextFormat(format);
    textField->setMultiline(true);
    textField->setWordWrap(true);
    textField->setWidth(500);
    textField->setAutoSize(rt::classic::TextField::AutoSize::center);
    textField->setSelectable(false);
    // The message stays hidden until showText has something to show.
    textField->setVisible(false);
    addChild(textField);
}

void VMiniGameSplashScreen::showLoading() {
    if (textField)
        textField->setVisible(false);
    if (loading)
        loading->setVisible(true);
}

void VMiniGameSplashScreen::showText(const std::string& text) {
    if (textField) {
        textField->setText(text);
        textField->setVisible(true);
    }
    if (loading)
        loading->setVisible(false);
}

void VMiniGameSplashScreen::showProgress(double value) {
    // The value is a share from 0 to 1 and isn't clamped here: 0.25 opens 50 pixels of a mask 200
    // wide.
    if (loadingMask)
        loadingMask->setScaleX(value);
    // The mask is attached through setMask and is no child of the bar's sprite, so the sprite is
    // told to redraw.
    if (loading)
        loading->invalidate();
}

void VMiniGameSplashScreen::showLabel(const std::string& text) {
    if (label)
        label->setText(text);
}

void VMiniGameSplashScreen::resize(double width, double height) {
    double s = 1;
    if (background) {
        const rt::Rectangle own = background->contentBounds();
        // An empty background would divide by zero; it is left unplaced and the other parts keep
        // scale 1.
        if (own.width > 0 && own.height > 0) {
            const double r = own.width / own.height;
            // Covers the screen and keeps the picture's proportions. A 500 × 250 picture on 1000 ×
            // 800 has r = 2, so w = max(1000, 1600) = 1600 and h = 800: scale 3.2 both ways, with
            // x at -300 cutting off both sides equally.
            const double w = std::max(width, height * r);
            const double h = std::max(height, w / r);
            background->setScaleX(w / own.width);
            background->setScaleY(h / own.height);
            background->setPosition(half(width - w), half(height - h));
            // The other parts grow with the background, but no further than MAX_SCALE.
            s = std::min({MAX_SCALE, background->scaleX(), background->scaleY()});
        }
    }
    scale_ = s;
    const double barTop = std::floor(height * loadingRatio);
    const auto scaleTo = [s](rt::classic::DisplayObject& o) {
        o.setScaleX(s);
        o.setScaleY(s);
    };
    if (loading) {
        // Scaling comes before placing, because width() is read for the centring and has to
        // include the new scale.
        scaleTo(*loading);
        loading->setPosition(half(width - loading->width()), barTop);
    }
    if (logo) {
        scaleTo(*logo);
        // Leaves a tenth of the logo's height above the bar: with barTop 500 and a logo 200 tall,
        // y is 280 and the bottom edge 480.
        logo->setPosition(half(width - logo->width()), barTop - 1.1 * logo->height());
    }
    if (textField) {
        scaleTo(*textField);
        // fieldWidth is the unscaled size, so s is applied here: a field 500 wide at scale 1.5
        // takes 750 and starts at 125 on a screen 1000 wide.
        textField->setPosition(half(width - textField->fieldWidth() * s), barTop);
    }
    if (brand) {
        scaleTo(*brand);
        // The padding is scaled too, so the distance to the bottom edge grows with the logo.
        brand->setPosition(half(width - brand->width()), height - paddingBrand * s - brand->height());
    }
    if (label) {
        scaleTo(*label);
        // As with the message, the field's own height has to be multiplied by s to find the
        // label's top.
        label->setPosition(paddingLabel * s, height - paddingLabel * s - label->fieldHeight() * s);
    }
}

} // namespace orvane
