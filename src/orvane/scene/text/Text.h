// The toolkit's label: a text field styled by a TextSettings record, with glyph fallback to the
// record's fallback, batching of short texts, an auto-fill sizing mode that fits, wraps and then
// shrinks the text into limits, a strike-through line, and counting number animations.
#pragma once

#include "orvane/scene/text/TextSettings.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/text/TextField.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rt {
class Tween;
}

namespace orvane {

class Text : public rt::TextField {
public:
    using NumberFormat = std::function<std::string(double)>;

    Text(int width, int height, std::string text = {});

    // Applies the record's values; the label keeps no hold on the record but its fallback chain.
    void setSettings(const std::shared_ptr<TextSettings>& settings);
    const std::shared_ptr<TextSettings>& settings() const { return settings_; }

    // The same text again changes nothing; see the batching, fallback and auto-fill rules.
    void setText(std::string value);

    bool autoBatchable() const { return autoBatchable_; }
    void setAutoBatchable(bool on);
    bool autoSizeH() const;
    void setAutoSizeH(bool on);
    bool autoSizeV() const;
    void setAutoSizeV(bool on);
    // Switching off restores the sizing modes saved before the first auto-filled text.
    bool autoFill() const { return autoFill_; }
    void setAutoFill(bool on);
    std::uint32_t maxWidth() const { return maxWidth_; }
    void setMaxWidth(std::uint32_t v) { maxWidth_ = v; }
    std::uint32_t maxHeight() const { return maxHeight_; }
    void setMaxHeight(std::uint32_t v) { maxHeight_ = v; }

    // Whether a bitmap font is registered under the format's font name.
    bool isBitmapFont() const;
    void centerPivot();

    // A line from the text's bottom-left to its top-right corner, kept on top and following the text.
    void strike(const std::shared_ptr<rt::DisplayObject>& line);
    const std::shared_ptr<rt::DisplayObject>& strikeLine() const { return strike_; }

    std::shared_ptr<rt::Tween> tweenNumber(double from, double to, double time, NumberFormat format = nullptr,
                                           const TweenUtils::TweenOptions& options = {}, double intervalS = 0.02);
    std::shared_ptr<rt::Tween> tweenInt(int from, int to, double time, NumberFormat format = nullptr,
                                        const TweenUtils::TweenOptions& options = {}, double intervalS = 0.02);

    // The shortest decimal text of a number (whole numbers without a fraction).
    static std::string numberText(double value);
    // The label's text: rounds halves up when whole numbers are asked for.
    static std::string countText(double value, bool whole, const NumberFormat& format);

    // A record's size as the label uses it: -1 (the font's own size) or a finite size above 0;
    // anything else is logged and taken as -1.
    static double checkedSize(double size);

protected:
    // Font, size, colour, weight and style from the record; a tinted label keeps its tint in a fallback.
    virtual void useSettings(const TextSettings& settings, bool isFallback = false);
    virtual void updateStrike();

private:
    // Counts the label from one number to another, whole numbers only when asked.
    std::shared_ptr<rt::Tween> tweenCount(double from, double to, double time, bool whole, NumberFormat format,
                                          const TweenUtils::TweenOptions& options, double intervalS);
    void applyBatching(std::string_view text);
    void fill(std::string text);

    std::shared_ptr<TextSettings> settings_;
    bool autoBatchable_ = true;
    bool autoFill_ = false;
    std::optional<std::string> fillAutoSize_;
    bool fillAutoScale_ = false;
    std::uint32_t maxWidth_ = 0;
    std::uint32_t maxHeight_ = 0;
    std::shared_ptr<rt::DisplayObject> strike_;
};

} // namespace orvane
