/*
 * Turns touches into clicks and visible states for a button, and lays out its background, icon,
 * label and tag. Touch callbacks go to onDown, onUp and onClick; state changes funnel through
 * setState into onStateChanged, which shows them on the background or by opacity. onClick can open
 * a click window, held in clickPromise_, during which the button is disabled; its end, an
 * assignment to enabled or disposal closes it. Layout runs from the size writers through placeX
 * and placeY, which share the inner bounds computed from paddings and icon. The add methods place
 * a new part by the size and paddings in force at that moment.
 */
#include "orvane/scene/controls/Button.h"

#include "orvane/log/Log.h"
#include "orvane/log/LogClass.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/controls/IButtonBackground.h"
#include "orvane/scene/display/Image.h"
#include "orvane/scene/display/SyncClickListener.h"
#include "orvane/scene/text/IconLabel.h"
#include "orvane/scene/text/Text.h"
#include "runtime/display/Scene.h"
#include "runtime/display/TouchEvent.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace orvane {

namespace {

Log& log() {
    static Log& instance = Log::use(LogClass("orvane.scene.controls.Button"));
    return instance;
}

double half(double v) {
    return Spacing::integerHalf(v);
}

} // namespace

Button::Button() {
    touch_.click = [this] { onClick(); };
    touch_.down = [this] { onDown(); };
    touch_.up = [this] { onUp(); };
    touch_.any = [this] { onAny(); };
    // The touch listener needs the owning pointer, which exists once the button is placed.
    addEventListener(rt::Event::ADDED, [this](rt::Event&) { bindTouches(); });
}

// The first binding stays: when the button is added again, the listener already has its target and
// nothing is bound twice.
void Button::bindTouches() {
    if (touch_.target())
        return;
    if (auto self = weak_from_this().lock())
        touch_.listen(self);
}

void Button::addBackground(const std::shared_ptr<IButtonBackground>& b) {
    if (!b)
        return;
    if (backgroundDisplay_)
        backgroundDisplay_->removeFromParent();
    // The interface need not derive from the display class, so the cast goes across to the
    // object's other base and is null for an object that is not a display object.
    backgroundDisplay_ = std::dynamic_pointer_cast<rt::DisplayObject>(b);
    if (!backgroundDisplay_)
        throw std::logic_error("addBackground: the background must be a display object");
    background_ = b;
    // Index 0 keeps the background beneath the other parts. Its width and height come from placeX
    // and placeY, not from here.
    addChildAt(backgroundDisplay_, 0);
}

void Button::addIcon(const std::shared_ptr<rt::DisplayObject>& i) {
    if (!i)
        return;
    icon_ = i;
    // A part that arrives while the content is dimmed has to be dimmed here, because dimContent
    // does nothing until the flag changes.
    if (contentDimmed_)
        dimPart(*i, true);
    // Taking the label's index puts the icon directly beneath the label in drawing order.
    if (label_ && label_->parent() == this)
        addChildAt(i, getChildIndex(label_.get()));
    else
        addChild(i);
    updateIconPosition(UPDATE_ALL);
}

void Button::addIconImage(const std::shared_ptr<rt::Texture>& t) {
    addIcon(std::make_shared<Image>(t));
}

void Button::addLabel(const std::shared_ptr<Text>& l) {
    if (!l)
        return;
    label_ = l;
    if (contentDimmed_)
        dimPart(*l, true);
    // innerL already counts an icon in the layout: with a left padding of 6, an icon 20 wide and a
    // gap of 6, the label starts at 32.
    l->setX(innerL());
    l->setY(offsetY + half(h() - l->height()));
    addChild(l);
}

void Button::addLabelText(std::string t) {
    addLabel(std::make_shared<Text>(200, 20, std::move(t)));
}

void Button::addTag(const std::shared_ptr<IconLabel>& i) {
    if (!i)
        return;
    tag_ = i;
    if (contentDimmed_)
        dimPart(*i, true);
    addChild(i);
    updateTagPosition(UPDATE_ALL);
}

// Taking the icon out of the layout gives its space back to innerL and innerR. An existing label
// moves only when placeX next runs.
void Button::centerIcon() {
    iconCentered_ = true;
    iconInLayout = false;
    updateIconPosition(UPDATE_ALL);
}

void Button::centerTag() {
    tagCentered_ = true;
    tagAsLabel_ = false;
    updateTagPosition(UPDATE_ALL);
}

void Button::setTagAsLabel() {
    tagAsLabel_ = true;
    tagCentered_ = false;
    updateTagPosition(UPDATE_ALL);
}

std::shared_ptr<Image> Button::iconImage() const {
    return std::dynamic_pointer_cast<Image>(icon_);
}

std::shared_ptr<rt::Texture> Button::iconTexture() const {
    auto image = iconImage();
    return image ? image->texture() : nullptr;
}

// Has no effect unless the icon is an Image. The size is readjusted before the icon is placed,
// since its position depends on its width and height.
void Button::setIconTexture(const std::shared_ptr<rt::Texture>& t) {
    auto image = iconImage();
    if (!image || !t || image->texture() == t)
        return;
    image->setTexture(t);
    image->readjustSize();
    updateIconPosition(UPDATE_ALL);
}

double Button::innerL() const {
    if (icon_ && iconInLayout && !alignRight)
        return paddingL + Container::getWidth(*icon_) + gap;
    return paddingL;
}

// A right-aligned icon takes its space from this side instead of the left: in a button 200 wide
// with padding 6, gap 6 and an icon 20 wide, the content ends at 168.
double Button::innerR() const {
    if (icon_ && iconInLayout && alignRight)
        return w() - paddingR - Container::getWidth(*icon_) - gap;
    return w() - paddingR;
}

double Button::innerT() const {
    return paddingT;
}

double Button::innerB() const {
    return h() - paddingB;
}

// At least 1, so paddings larger than the button never give the label or tag a zero or negative
// width.
double Button::innerW() const {
    return std::max(1.0, innerR() - innerL());
}

double Button::innerH() const {
    return std::max(1.0, innerB() - innerT());
}

std::optional<std::string> Button::textLabel() const {
    if (!label_)
        return std::nullopt;
    return label_->text();
}

void Button::setTextLabel(std::string t) {
    if (label_)
        label_->setText(std::move(t));
}

std::optional<std::string> Button::textTag() const {
    if (!tag_)
        return std::nullopt;
    return tag_->text();
}

void Button::setTextTag(std::string t) {
    if (!tag_)
        return;
    tag_->setText(std::move(t));
    // New text may change the tag's width, from which a centred or right-hand tag gets its x; y is
    // left alone.
    updateTagPosition(UPDATE_X);
}

void Button::setState(const std::string& s) {
    if (s == state_)
        return;
    state_ = s;
    onStateChanged();
}

// With a background, the button's own opacity stays as it is and only the content is dimmed when
// disabled. Without one, the opacity of the whole button tells the states apart.
void Button::onStateChanged() {
    if (background_) {
        background_->setState(state_);
        dimContent(state_ == STATE_DISABLED);
        return;
    }
    setAlpha(state_ == STATE_DISABLED ? 0.3 : state_ == STATE_DOWN ? 0.6 : state_ == STATE_SELECTED ? 0.8 : 1);
}

// The early return matters because dimming multiplies the current opacity: a second pass in the
// same direction would dim the parts twice.
void Button::dimContent(bool dim) {
    if (dim == contentDimmed_)
        return;
    contentDimmed_ = dim;
    for (rt::DisplayObject* part :
         {icon_.get(), static_cast<rt::DisplayObject*>(label_.get()), static_cast<rt::DisplayObject*>(tag_.get())})
        if (part)
            dimPart(*part, dim);
}

void Button::dimPart(rt::DisplayObject& part, bool dim) const {
    const double f = DISABLED_CONTENT_ALPHA > 0 ? DISABLED_CONTENT_ALPHA : 1;
    part.setAlpha(dim ? part.alpha() * f : std::min(1.0, part.alpha() / f));
}

void Button::closeWindow() {
    if (!clickPromise_.valid())
        return;
    // Cleared first: the window's end then finds it is no longer the open one.
    const Promise<void> window = std::move(clickPromise_);
    clickPromise_ = {};
    window.cancel("Button: click window closed");
}

// The window is closed even if the value is unchanged. Assigning false during a window leaves
// enabled_ as it was, but the window's end no longer switches the button on again.
void Button::setEnabled(bool v) {
    closeWindow();
    applyEnabled(v);
}

// Enabling returns to the selected look if selected_ is set, as that flag outlasts the disabled
// period.
void Button::applyEnabled(bool v) {
    if (v == enabled_)
        return;
    enabled_ = v;
    setState(v ? (selected_ ? STATE_SELECTED : STATE_UP) : STATE_DISABLED);
}

void Button::setSelected(bool v) {
    if (v == selected_)
        return;
    selected_ = v;
    if (v)
        setState(STATE_SELECTED);
    else
        setState(enabled_ ? STATE_UP : STATE_DISABLED);
}

void Button::onDown() {
    if (enabled_)
        setState(STATE_DOWN);
}

void Button::onUp() {
    if (enabled_)
        setState(selected_ ? STATE_SELECTED : STATE_UP);
}

void Button::onClick() {
    if (!enabled() || !click)
        return;
    Promise<void> r;
    try {
        r = click();
    } catch (...) {
        // An exception from the handler ends here and does not reach the touch dispatch. If the
        // handler had disabled the button before throwing, it is enabled again.
        log().error("click handler failed: ", Log::uncaughtText(std::current_exception()));
        if (!enabled())
            setEnabled(true);
        return;
    }
    // The lower bound also covers handlers that give no promise: with the default of 500, even a
    // plain click opens a window.
    if (minClickDisabledTime > 0)
        r = Promise<void>::delay(r.valid() ? r : Promise<void>::resolvedWith(), minClickDisabledTime);
    // A handler that disabled the button itself gets no window, so the button stays disabled until
    // someone enables it.
    if (!r.valid() || !enabled())
        return;
    // Must come before clickPromise_ is assigned, because setEnabled closes whatever window is
    // open and would cancel the new one.
    setEnabled(false);
    // An upper bound of 0 or less means none: the window then lasts as long as the promise.
    clickPromise_ = maxClickDisabledTime > 0 ? Promise<void>::timeout(r, maxClickDisabledTime) : r;
    // A number, not the window: the window holding itself in its callback would never be freed.
    const std::uint64_t window = ++windowCount_;
    // The end may run after the button is gone or after another window has opened. If window 1 was
    // closed and a click opened window 2, the late end of 1 sees a count of 2 and leaves the
    // button disabled.
    const auto end = [alive = std::weak_ptr<Button*>(self_), window] {
        const auto self = alive.lock();
        if (!self)
            return;
        Button& button = **self;
        if (!button.clickPromise_.valid() || button.windowCount_ != window)
            return; // closed by an assignment, which stands
        // Emptied first, so that setEnabled finds no window to cancel.
        button.clickPromise_ = {};
        button.setEnabled(true);
    };
    // The same end serves success and failure, so a rejected or timed-out promise also enables the
    // button again.
    clickPromise_.then(end, end);
}

void Button::setW(double value) {
    Container::setW(value);
    placeX();
}

void Button::placeX() {
    if (backgroundDisplay_)
        backgroundDisplay_->setWidth(w());
    updateIconPosition(UPDATE_X);
    if (label_) {
        label_->setWidth(innerW());
        label_->setX(innerL());
    }
    updateTagPosition(UPDATE_X);
}

void Button::setH(double value) {
    Container::setH(value);
    placeY();
}

void Button::placeY() {
    if (backgroundDisplay_)
        backgroundDisplay_->setHeight(h());
    if (label_)
        label_->setY(innerT() + half(innerH() - label_->height()) + offsetY);
    updateIconPosition(UPDATE_Y);
    updateTagPosition(UPDATE_Y);
}

// A value of -1 means that no explicit size was set; the parts are then placed by the current
// size. A record that is empty or not an object moves nothing.
void Button::setup(const Value& record) {
    Container::setup(record);
    if (!record.is_object() || record.empty())
        return;
    // Through the writers, so that a subclass places its own parts too.
    if (explicitWidth_ != -1)
        setW(explicitWidth_);
    else
        placeX();
    if (explicitHeight_ != -1)
        setH(explicitHeight_);
    else
        placeY();
}

// Entries made with writer go through the methods and their side effects, so "enabled" also closes
// an open click window. The layout fields move nothing by themselves, which is why setup places
// the parts afterwards.
const SetterTable<Button>& Button::setters() {
    static const SetterTable<Button> table = [] {
        SetterTable<Button> t(Container::setters());
        t.field("paddingL", &Button::paddingL)
            .field("paddingR", &Button::paddingR)
            .field("paddingT", &Button::paddingT)
            .field("paddingB", &Button::paddingB)
            .writer("padding", &Button::setPadding)
            .field("gap", &Button::gap)
            .field("offsetX", &Button::offsetX)
            .field("offsetY", &Button::offsetY)
            .field("iconInLayout", &Button::iconInLayout)
            .field("iconOffsetX", &Button::iconOffsetX)
            .field("iconOffsetY", &Button::iconOffsetY)
            .field("alignRight", &Button::alignRight)
            .field("minClickDisabledTime", &Button::minClickDisabledTime)
            .field("maxClickDisabledTime", &Button::maxClickDisabledTime)
            .writer("state", &Button::setState)
            .writer("enabled", &Button::setEnabled)
            .writer("selected", &Button::setSelected)
            .writer("textLabel", &Button::setTextLabel)
            .writer("textTag", &Button::setTextTag);
        return t;
    }();
    return table;
}

bool Button::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

void Button::onAny() {
    rt::Scene* scene = rt::Scene::current();
    const rt::TouchEvent* event = touch_.event();
    if (!scene || !event)
        return;
    scene->setMouseCursor(enabled() && event->interactsWith(this) ? rt::MouseCursor::button
                                                                  : rt::MouseCursor::automatic);
}

// Centring wins over alignRight. In a button 200 wide, a centred icon 20 wide lands at x 90 plus
// both offsets; otherwise offsetX is ignored and only iconOffsetX shifts it. Vertically, offsetY
// and iconOffsetY both apply in either case.
void Button::updateIconPosition(int flags) {
    if (!icon_)
        return;
    const double iw = Container::getWidth(*icon_), ih = Container::getHeight(*icon_);
    if (flags & UPDATE_X) {
        if (iconCentered_)
            icon_->setX(half(w() - iw) + offsetX + iconOffsetX);
        else if (alignRight)
            icon_->setX(w() - paddingR - iw + iconOffsetX);
        else
            icon_->setX(paddingL + iconOffsetX);
    }
    if (flags & UPDATE_Y) {
        if (iconCentered_)
            icon_->setY(half(h() - ih) + iconOffsetY + offsetY);
        else
            icon_->setY(innerT() + half(innerH() - ih) + offsetY + iconOffsetY);
    }
}

// As a label, the tag fills the inner width from innerL; centred, it uses the full button width;
// otherwise it ends at innerR, to the left of a right-aligned icon in the layout.
void Button::updateTagPosition(int flags) {
    if (!tag_)
        return;
    if (flags & UPDATE_X) {
        if (tagAsLabel_) {
            tag_->setW(innerW());
            tag_->setX(innerL());
        } else if (tagCentered_) {
            tag_->setX(half(w() - tag_->w()) + offsetX);
        } else {
            tag_->setX(innerR() - tag_->w());
        }
    }
    if (flags & UPDATE_Y) {
        if (tagAsLabel_ || tagCentered_)
            tag_->setY(half(h() - tag_->h()) + offsetY);
        else
            tag_->setY(innerT() + half(innerH() - tag_->h()) + offsetY);
    }
}

// Takes effect only once a shared pointer owns the button and a native stage exists; until then
// clicks keep coming through the touch listener.
void Button::enableSecureClick() {
    if (!secureClicksEnabled)
        return;
    if (!syncClickListener) {
        OrvaneScene* scene = OrvaneScene::current();
        auto nativeStage = scene ? scene->nativeStage() : nullptr;
        if (!nativeStage)
            return;
        syncClickListener = std::make_shared<SyncClickListener>(nativeStage);
    }
    if (auto self = weak_from_this().lock()) {
        syncClickListener->addListener(self, [this] { onClick(); });
        // Cleared so that one tap does not reach onClick by both routes; disableSecureClick puts
        // it back.
        touch_.click = nullptr;
    }
}

void Button::disableSecureClick() {
    if (secureClicksEnabled && syncClickListener) {
        if (auto self = weak_from_this().lock())
            syncClickListener->removeListener(self);
    }
    touch_.click = [this] { onClick(); };
}

void Button::stopPropagation() {
    if (auto* e = touch_.event())
        e->stopPropagation();
}

void Button::dispose() {
    touch_.dispose();
    Container::dispose();
    // With the window closed, its end finds clickPromise_ empty and does not enable a disposed
    // button.
    closeWindow();
}

} // namespace orvane
