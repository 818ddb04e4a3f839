// The toolkit's tappable control: a container with an optional state background, an icon, a text
// label and a tag, shown in one of four states. A click whose handler yields a promise shuts the
// button off while that promise runs, within a lower and an upper bound of time.
#pragma once

#include "orvane/promise/Promise.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/display/TouchListener.h"

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace rt {
class Texture;
}

namespace orvane {

class IButtonBackground;
class IconLabel;
class Image;
class SyncClickListener;
class Text;

class Button : public Container {
public:
    // A click handler of no arguments and any result; only a promise result is waited for.
    class ClickHandler {
    public:
        ClickHandler() = default;
        ClickHandler(std::nullptr_t) {}
        template <class F>
        requires(!std::same_as<std::decay_t<F>, ClickHandler> && !std::same_as<std::decay_t<F>, std::nullptr_t> &&
                 std::invocable<std::decay_t<F>&>) ClickHandler(F&& f)
            : fn_(std::make_shared<const std::function<Outcome()>>(wrap(std::forward<F>(f)))) {}

        explicit operator bool() const { return fn_ != nullptr; }
        // An empty promise when the result is not a promise.
        Promise<void> operator()() const { return (*fn_)().wait; }
        // Calls it and gives its result as a value: a promise's value once it settles, a result
        // that is a value as it is, null for none.
        Promise<Value> callForValue() const { return (*fn_)().value(); }
        // Copies of one handler are the same handler.
        bool operator==(const ClickHandler& other) const { return fn_ == other.fn_; }

    private:
        struct Outcome {
            Promise<void> wait;
            std::function<Promise<Value>()> value;
        };
        template <class X> static Value plain(X&& x) {
            if constexpr (std::is_constructible_v<Value, X>)
                return Value(std::forward<X>(x));
            else
                return nullptr;
        }
        template <class F> static std::function<Outcome()> wrap(F&& f) {
            return [f = std::forward<F>(f)]() mutable -> Outcome {
                using R = std::invoke_result_t<std::decay_t<F>&>;
                if constexpr (std::is_void_v<R>) {
                    f();
                    return {{}, [] { return Promise<Value>::resolvedWith(nullptr); }};
                } else if constexpr (promise_detail::isPromise<R>) {
                    auto p = f();
                    if (!p.valid())
                        return {{}, [] { return Promise<Value>::resolvedWith(nullptr); }};
                    using X = promise_detail::ElementOf<R>;
                    Promise<void> wait;
                    if constexpr (std::same_as<std::remove_cvref_t<R>, Promise<void>>)
                        wait = p;
                    else
                        wait = p.then([] {});
                    return {wait, [p]() -> Promise<Value> {
                                if constexpr (std::is_void_v<X>)
                                    return p.then([] { return Value(nullptr); });
                                else
                                    return p.then([](const X& x) { return plain(x); });
                            }};
                } else {
                    Value result = plain(f());
                    return {{}, [result] { return Promise<Value>::resolvedWith(result); }};
                }
            };
        }
        std::shared_ptr<const std::function<Outcome()>> fn_;
    };

    inline static const std::string STATE_UP{"up"};
    inline static const std::string STATE_DOWN{"down"};
    inline static const std::string STATE_DISABLED{"disabled"};
    inline static const std::string STATE_SELECTED{"selected"};
    static constexpr int UPDATE_X = 1;
    static constexpr int UPDATE_Y = 2;
    static constexpr int UPDATE_ALL = 3;

    // Nothing in the game switches the native-click mode on.
    inline static bool secureClicksEnabled = false;
    // Shared by every button in that mode; the shell disposes and clears it before a reboot.
    inline static std::shared_ptr<SyncClickListener> syncClickListener;
    inline static int MIN_CLICK_DISABLED_TIME = 500;
    inline static int MAX_CLICK_DISABLED_TIME = 5000;
    // The opacity of icon, label and tag while a button with a background is disabled: the
    // background's tint alone leaves them looking live.
    inline static double DISABLED_CONTENT_ALPHA = 0.5;

    Button();

    void addBackground(const std::shared_ptr<IButtonBackground>& b);
    void addIcon(const std::shared_ptr<rt::DisplayObject>& i);
    void addIconImage(const std::shared_ptr<rt::Texture>& t);
    void addLabel(const std::shared_ptr<Text>& l);
    void addLabelText(std::string t);
    void addTag(const std::shared_ptr<IconLabel>& i);
    void centerIcon();
    void centerTag();
    void setTagAsLabel();

    const std::shared_ptr<IButtonBackground>& background() const { return background_; }
    const std::shared_ptr<rt::DisplayObject>& icon() const { return icon_; }
    const std::shared_ptr<Text>& label() const { return label_; }
    const std::shared_ptr<IconLabel>& tag() const { return tag_; }
    std::shared_ptr<Image> iconImage() const;
    std::shared_ptr<rt::Texture> iconTexture() const;
    void setIconTexture(const std::shared_ptr<rt::Texture>& t);

    void setPadding(int value) { paddingL = paddingR = paddingT = paddingB = value; }
    double innerL() const;
    double innerR() const;
    double innerT() const;
    double innerB() const;
    double innerW() const;
    double innerH() const;

    virtual std::optional<std::string> textLabel() const;
    virtual void setTextLabel(std::string t);
    virtual std::optional<std::string> textTag() const;
    virtual void setTextTag(std::string t);

    virtual const std::string& state() const { return state_; }
    virtual void setState(const std::string& s);
    virtual bool enabled() const { return enabled_; }
    // An assignment while a click window is open closes the window; the assigned value stands.
    virtual void setEnabled(bool v);
    virtual bool selected() const { return selected_; }
    virtual void setSelected(bool v);

    void setW(double value) override;
    void setH(double value) override;
    // After the base's copy, the parts are placed again, so that paddings and offsets set by the
    // record show at once.
    void setup(const Value& record) override;
    // setup's table: the container's entries, this button's fields and its state writers.
    static const SetterTable<Button>& setters();
    virtual void updateIconPosition(int flags = UPDATE_ALL);
    virtual void updateTagPosition(int flags = UPDATE_ALL);

    void enableSecureClick();
    void disableSecureClick();
    void stopPropagation();
    TouchListener& touchListener() { return touch_; }
    // The open click window, or an empty promise.
    const Promise<void>& clickPromise() const { return clickPromise_; }

    void dispose() override;

    int paddingL = 6;
    int paddingR = 6;
    int paddingT = 6;
    int paddingB = 6;
    int gap = 6;
    int offsetX = 0;
    int offsetY = 0;
    bool iconInLayout = true;
    int iconOffsetX = 0;
    int iconOffsetY = 0;
    bool alignRight = false;
    ClickHandler click;
    int minClickDisabledTime = MIN_CLICK_DISABLED_TIME;
    int maxClickDisabledTime = MAX_CLICK_DISABLED_TIME;

protected:
    bool setProperty(std::string_view name, const Value& value) override;
    // The hand cursor while an enabled button is under the pointer, else the automatic one.
    virtual void onAny();
    virtual void onClick();
    virtual void onDown();
    virtual void onUp();
    virtual void onStateChanged();

private:
    void bindTouches();
    // What the width and the height writers place.
    void placeX();
    void placeY();
    // Dims or restores icon, label and tag.
    void dimContent(bool dim);
    void dimPart(rt::DisplayObject& part, bool dim) const;
    void closeWindow();
    void applyEnabled(bool v);

    TouchListener touch_;
    std::string state_ = STATE_UP;
    bool enabled_ = true;
    bool selected_ = false;
    bool iconCentered_ = false;
    bool tagCentered_ = false;
    bool tagAsLabel_ = false;
    bool contentDimmed_ = false;
    std::shared_ptr<IButtonBackground> background_;
    std::shared_ptr<rt::DisplayObject> backgroundDisplay_;
    std::shared_ptr<rt::DisplayObject> icon_;
    std::shared_ptr<Text> label_;
    std::shared_ptr<IconLabel> tag_;
    Promise<void> clickPromise_;
    std::uint64_t windowCount_ = 0;
    // Expires with the button, so that a window's end finds it gone.
    std::shared_ptr<Button*> self_ = std::make_shared<Button*>(this);
};

} // namespace orvane
