#include "orvane/scene/text/Text.h"

#include "orvane/log/Log.h"
#include "orvane/log/LogClass.h"
#include "orvane/scene/containers/Spacing.h"
#include "runtime/display/Scene.h"
#include "runtime/tween/Tween.h"

#include <charconv>
#include <cmath>

namespace orvane {

namespace {

Log& log() {
    static Log& instance = Log::use(LogClass("orvane.scene.text.Text"));
    return instance;
}

std::size_t codePoints(std::string_view text) {
    std::size_t n = 0;
    for (const char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

} // namespace

Text::Text(int width, int height, std::string text) : rt::TextField(width, height, std::move(text)) {
    setAutoScale(true);
    applyBatching(this->text());
}

void Text::setSettings(const std::shared_ptr<TextSettings>& settings) {
    if (!settings)
        return;
    settings_ = settings;
    rt::TextFormat format = *settings;
    format.setSize(checkedSize(settings->size()));
    setFormat(format);
    setAutoScale(settings->autoScale);
    setAutoSize(settings->autoSize);
    setAutoBatchable(settings->autoBatchable);
    // After autoScale and autoSize, so that a saved auto-fill mode wins over the record's.
    setAutoFill(settings->autoFill);
    maxWidth_ = settings->maxWidth;
    maxHeight_ = settings->maxHeight;
    if (settings->width != 0)
        setWidth(settings->width);
    if (settings->height != 0)
        setHeight(settings->height);
    else if (settings->size() != 0 && format.size() == settings->size())
        setHeight(settings->size());
    setStyle(settings->style ? std::optional<rt::DistanceFieldStyle>(*settings->style) : std::nullopt);
}

void Text::setText(std::string value) {
    if (value == text())
        return;
    applyBatching(value);
    if (!value.empty() && settings_ && settings_->fallback) {
        if (format().font() == settings_->fallback->font())
            useSettings(*settings_, false);
        if (isBitmapFont() && !hasAllCharacters(value))
            useSettings(*settings_->fallback, true);
    }
    if (autoFill_)
        fill(std::move(value));
    else
        rt::TextField::setText(std::move(value));
    if (strike_)
        updateStrike();
}

void Text::setAutoBatchable(bool on) {
    autoBatchable_ = on;
    applyBatching(text());
}

void Text::applyBatching(std::string_view text) {
    setBatchable(autoBatchable_ && codePoints(text) < 10);
}

bool Text::autoSizeH() const {
    return autoSize() == "horizontal" || autoSize() == "bothDirections";
}

bool Text::autoSizeV() const {
    return autoSize() == "vertical" || autoSize() == "bothDirections";
}

void Text::setAutoSizeH(bool on) {
    const std::string_view mode = TextSettings::withDirection(autoSize(), true, on);
    setAutoSize(mode);
    setAutoScale(mode == "none");
}

void Text::setAutoSizeV(bool on) {
    const std::string_view mode = TextSettings::withDirection(autoSize(), false, on);
    setAutoSize(mode);
    setAutoScale(mode == "none");
}

void Text::setAutoFill(bool on) {
    autoFill_ = on;
    if (!on && fillAutoSize_) {
        setAutoSize(*fillAutoSize_);
        setAutoScale(fillAutoScale_);
        fillAutoSize_.reset();
    }
}

void Text::fill(std::string value) {
    if (!fillAutoSize_) {
        fillAutoSize_ = std::string(autoSize());
        fillAutoScale_ = autoScale();
    }
    setAutoSize("bothDirections");
    setAutoScale(false);
    rt::TextField::setText(std::move(value));
    if (boxWidth() > maxWidth_) {
        setAutoSize("vertical");
        setWidth(maxWidth_);
        updateLayout();
    }
    if (boxHeight() > maxHeight_) {
        setAutoSize("none");
        setAutoScale(true);
        setHeight(maxHeight_);
        updateLayout();
    }
}

bool Text::isBitmapFont() const {
    const rt::Scene* scene = rt::Scene::current();
    return scene && scene->getBitmapFont(format().font()) != nullptr;
}

void Text::centerPivot() {
    setPivotX(Spacing::integerHalf(width()));
    setPivotY(Spacing::integerHalf(height()));
}

void Text::useSettings(const TextSettings& settings, bool isFallback) {
    const std::uint32_t color = isFallback && format().color() != 0xFFFFFF ? format().color() : settings.color();
    rt::TextFormat f = format();
    f.setFont(settings.font());
    f.setSize(checkedSize(settings.size()));
    f.setColor(color);
    f.setBold(settings.bold());
    setFormat(f);
    setStyle(settings.style ? std::optional<rt::DistanceFieldStyle>(*settings.style) : std::nullopt);
}

double Text::checkedSize(double size) {
    if (size == -1 || (size > 0 && std::isfinite(size)))
        return size;
    log().warn("a text size of", size, "is no size; the font's own size is used");
    return -1;
}

void Text::strike(const std::shared_ptr<rt::DisplayObject>& line) {
    if (!line)
        return;
    if (strike_ && strike_ != line)
        strike_->removeFromParent();
    strike_ = line;
    line->alignPivot("left", "center");
    updateStrike();
    addChild(line);
}

void Text::updateStrike() {
    if (!strike_)
        return;
    const rt::Rectangle r = textBounds();
    strike_->setRotation(0);
    strike_->setPosition(r.x, r.y + r.height);
    strike_->setWidth(std::sqrt(r.width * r.width + r.height * r.height));
    strike_->setRotation(-std::atan2(r.height, r.width));
}

std::string Text::numberText(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Text::countText(double value, bool whole, const NumberFormat& format) {
    if (whole)
        value = std::floor(value + 0.5);
    return format ? format(value) : numberText(value);
}

std::shared_ptr<rt::Tween> Text::tweenNumber(double from, double to, double time, NumberFormat format,
                                             const TweenUtils::TweenOptions& options, double intervalS) {
    return tweenCount(from, to, time, false, std::move(format), options, intervalS);
}

std::shared_ptr<rt::Tween> Text::tweenInt(int from, int to, double time, NumberFormat format,
                                          const TweenUtils::TweenOptions& options, double intervalS) {
    return tweenCount(from, to, time, true, std::move(format), options, intervalS);
}

std::shared_ptr<rt::Tween> Text::tweenCount(double from, double to, double time, bool whole, NumberFormat format,
                                            const TweenUtils::TweenOptions& options, double intervalS) {
    // Weak, so a running count does not keep a removed label alive.
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    return TweenUtils::tweenNumber(
        this,
        [self, whole, format = std::move(format)](double value) {
            if (auto label = std::static_pointer_cast<Text>(self.lock()))
                label->setText(countText(value, whole, format));
        },
        from, to, time, options, intervalS);
}

} // namespace orvane
