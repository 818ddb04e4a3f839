/*
 * Shows a web page in a framed overlay on the stage, with a title line and a close button. open()
 * checks the address and adds the view to the stage; its arrival there builds the controls,
 * creates the native web view and loads the page. onResize() does all the layout, on first build
 * and again whenever the stage changes size. Leaving the stage, through close() or otherwise,
 * detaches the listeners and disposes the native view, so one object serves one opening.
 */
#include "orvane/webview/WebView.h"

#include "orvane/log/Log.h"
#include "orvane/scene/containers/Spacing.h"
#include "runtime/classic/MouseEvent.h"
#include "runtime/classic/Shape.h"
#include "runtime/classic/Stage.h"
#include "runtime/classic/TouchEvent.h"
#include "runtime/loop/Loop.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace orvane {

namespace {
Log& log() {
    static Log& logger = Log::use("WebView");
    return logger;
}

double half(double x) {
    return Spacing::integerHalf(x);
}

// The cast cuts the fraction: 25 scaled by 1.5 gives 37.
unsigned scaled(unsigned value, double factor) {
    return static_cast<unsigned>(value * factor);
}
} // namespace

WebView::WebView(rt::classic::Stage& stage) : applicationStage(stage) {
    // Scaling runs before titleFormat is filled, since the format copies titleSize. At 600 dpi the
    // factor is 2, so a closeSize of 25 would become 50; at 300 dpi or less nothing changes.
    if (autoDPI && applicationStage.dpi() > 300) {
        const double factor = applicationStage.dpi() / 300;
        headerSize = scaled(headerSize, factor);
        closeSize = scaled(closeSize, factor);
        closeThickness = scaled(closeThickness, factor);
        padding = scaled(padding, factor);
        titleSize = std::trunc(titleSize * factor);
    }
    titleFormat.font = "Arial";
    titleFormat.size = titleSize;
    titleFormat.color = 0x444444;
    titleFormat.bold = true;
    titleFormat.align = rt::classic::TextFormat::Align::left;
    // This must stay the first entry of listeners_, because dropListeners() keeps index 0 and
    // removes the rest. The target check ignores arrivals reported for other objects, such as
    // children.
    listeners_.push_back(addEventListener(rt::Event::ADDED_TO_STAGE, [this](rt::Event& event) {
        if (event.target() == this)
            onAddedToStage();
    }));
}

WebView::~WebView() {
    // Applies only when the view dies without having left the stage; onRemovedFromStage()
    // otherwise disposes the native view and resets the pointer.
    if (nativeWebView) {
        nativeWebView->setStage(nullptr);
        nativeWebView->dispose();
    }
}

bool WebView::allowed(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size())
        return false;
    for (std::size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i])
            return false;
    const char first = url[scheme.size()];
    return first != '/' && first != '?' && first != '#' && first != '@';
}

void WebView::open(const std::string& address) {
    if (!allowed(address)) {
        log().error("open", "refused an address that is not https");
        // The refusal is reported from a later loop turn, so a caller can still add its
        // signalClosed listener after open() returns. The weak pointer keeps the timer from
        // extending the view's life.
        auto weak = weak_from_this();
        rt::Loop::current().setTimeout(0, [weak] {
            if (auto self = weak.lock())
                static_cast<WebView&>(*self).signalClosed.dispatch();
        });
        return;
    }
    // Stored before the view joins the stage, because onAddedToStage() reads it for the title and
    // the load. shared_from_this() requires the view to be owned by a shared_ptr.
    url = address;
    applicationStage.addChild(shared_from_this());
}

void WebView::close() {
    auto keep = weak_from_this().lock(); // leaving the stage may drop the last owner
    // Removal comes first, so signalClosed listeners find the view already off the stage. Taking
    // the view off the stage without close() does not dispatch the signal here.
    removeFromParent();
    signalClosed.dispatch();
}

void WebView::onAddedToStage() {
    if (built_) {
        onResize();
        return;
    }
    built_ = true;

    title = std::make_shared<rt::classic::TextField>();
    title->setDefaultTextFormat(titleFormat);
    title->setSelectable(false);
    title->setText(url);
    addChild(title);

    nativeWebView = rt::NativeWebView::make();
    nativeWebView->setStage(&applicationStage);
    // The three native listeners must be added in this order: dropListeners() matches them to
    // their signals by index, 0 for location, 1 for completion and 2 for errors.
    nativeListeners_.push_back(
        nativeWebView->onLocationChanging.add([this](const std::string& location) { onLocationChanging(location); }));
    nativeListeners_.push_back(nativeWebView->onComplete.add([this] { onComplete(); }));
    nativeListeners_.push_back(
        nativeWebView->onError.add([this](const std::string& text, int id) { onError(text, id); }));

    // The cross is inset by twice the line thickness: with a size of 30 and a thickness of 3, its
    // strokes run between 6 and 24 on both axes.
    const double t = closeThickness, s = closeSize;
    auto drawing = std::make_shared<rt::classic::Shape>();
    rt::classic::Graphics& g = drawing->graphics();
    g.beginFill(closeBgColor, 1);
    g.drawRoundRect(0, 0, s, s, t, t);
    g.endFill();
    g.lineStyle(t, closeColor);
    g.moveTo(2 * t, 2 * t);
    g.lineTo(s - 2 * t, s - 2 * t);
    g.moveTo(s - 2 * t, 2 * t);
    g.lineTo(2 * t, s - 2 * t);
    // One drawing serves as all four button states, so the button looks the same when hovered or
    // pressed.
    closeButton = std::make_shared<rt::classic::SimpleButton>(drawing, drawing, drawing, drawing);
    closeListeners_.push_back(closeButton->addEventListener(rt::classic::MouseEvent::CLICK,
                                                            [this](rt::Event& event) { onCloseClick(event); }));
    // A finger on a touch screen brings no click: its tap counts as one.
    closeListeners_.push_back(closeButton->addEventListener(rt::classic::TouchEvent::TOUCH_TAP,
                                                            [this](rt::Event& event) { onCloseClick(event); }));
    addChild(closeButton);

    // Laid out before loading, so the native view has its viewport when the page starts to load.
    onResize();
    nativeWebView->loadURL(url);

    // This listener sits on the stage and captures a raw this, so it has to be removed when the
    // view leaves; dropListeners() does that through resizeListener_.
    resizeListener_ = applicationStage.addEventListener(rt::Event::RESIZE, [this](rt::Event&) { onResize(); });
    listeners_.push_back(addEventListener(rt::Event::REMOVED_FROM_STAGE, [this](rt::Event& event) {
        if (event.target() == this)
            onRemovedFromStage();
    }));
    for (const std::string* type : {&rt::classic::MouseEvent::MOUSE_DOWN, &rt::classic::MouseEvent::MOUSE_UP,
                                    &rt::classic::TouchEvent::TOUCH_BEGIN, &rt::classic::TouchEvent::TOUCH_END})
        listeners_.push_back(addEventListener(*type, [this](rt::Event& event) { onStopInput(event); }));
}

// Serves both the click and the tap listener, so the event type decides which class the cast uses.
void WebView::onCloseClick(rt::Event& event) {
    if (event.type() == rt::classic::TouchEvent::TOUCH_TAP)
        event.as<rt::classic::TouchEvent>().preventDefault();
    else
        event.as<rt::classic::MouseEvent>().preventDefault();
    event.stopImmediatePropagation();
    close();
}

// Keeps presses and releases inside the overlay from bubbling on to its parents.
void WebView::onStopInput(rt::Event& event) {
    event.stopPropagation();
}

void WebView::onRemovedFromStage() {
    // Must run while the native view still exists, as its signals are needed to remove the
    // listeners.
    dropListeners();
    if (nativeWebView) {
        nativeWebView->setStage(nullptr);
        nativeWebView->dispose();
        nativeWebView.reset();
    }
}

void WebView::onResize() {
    const double stageW = applicationStage.stageWidth(), stageH = applicationStage.stageHeight();
    setPosition(0, 0);
    // Moves the overlay back to the top when other children were added to the stage after it; the
    // index is touched only if it is not already last.
    if (parent() == &applicationStage && applicationStage.getChildIndex(*this) + 1 != applicationStage.numChildren())
        applicationStage.setChildIndex(*this, applicationStage.numChildren() - 1);
    rt::classic::Graphics& g = graphics();
    g.clear();

    const double p = padding;
    // With autoSize the viewport follows the stage: a padding of 10 and a header of 40 on an 800
    // by 600 stage give 720 by 470. Without it, the viewport sizes set on the object are kept.
    if (autoSize) {
        viewportWidth = stageW - 8 * p;
        viewportHeight = stageH - 8 * p - headerSize - p;
    }
    const double frameW = std::trunc(viewportWidth + 2 * p);
    // The two paddings lie above and below the header. For a 720 by 470 viewport, padding 10 and
    // header 40, the frame is 740 by 530.
    const double frameH = std::trunc(viewportHeight + 2 * p + headerSize);
    const double left = half(stageW - frameW), top = half(stageH - frameH);

    g.beginFill(0x000000, 0.7);
    g.drawRect(0, 0, stageW, stageH);
    g.endFill();
    g.lineStyle(6, 0x222222);
    g.beginFill(0xFFFFFF);
    // The outline is 6 wide and centred on its path, so moving the path out by 3 puts its inner
    // edge on the frame's edge.
    g.drawRoundRect(left - 3, top - 3, frameW + 6, frameH + 6, p);
    g.endFill();
    g.lineStyle();

    const double closeW = closeButton ? closeButton->width() : 0, closeH = closeButton ? closeButton->height() : 0;
    if (title) {
        // The clamp keeps the width from going negative when the frame is narrower than the button
        // and paddings.
        title->setWidth(std::max(0.0, frameW - 4 * p - closeW));
        title->setHeight(title->textHeight() + 4);
        title->setPosition(left + p, top + p + half(headerSize - title->textHeight()));
    }
    if (closeButton)
        closeButton->setPosition(left + frameW - closeW - p, top + p + half(headerSize - closeH));
    if (nativeWebView)
        nativeWebView->setViewPort({left + p, top + p + headerSize + p, viewportWidth, viewportHeight});
}

void WebView::onLocationChanging(const std::string& location) {
    if (title)
        title->setText(location);
}

void WebView::onComplete() {
    // Replaces the address shown during navigation with the page's own title.
    if (title && nativeWebView)
        title->setText(nativeWebView->title());
}

void WebView::onError(const std::string& text, int id) {
    log().error("onError", text, id);
}

void WebView::dropListeners() {
    if (resizeListener_)
        applicationStage.removeEventListener(resizeListener_);
    // Resetting the ids and clearing the lists lets this run again without removing a listener
    // twice.
    resizeListener_ = 0;
    // The arrival listener stays: the overlay serves one opening, and a second arrival only lays out.
    for (std::size_t i = 1; i < listeners_.size(); ++i)
        removeEventListener(listeners_[i]);
    listeners_.resize(std::min<std::size_t>(listeners_.size(), 1));
    if (closeButton)
        for (rt::ListenerId id : closeListeners_)
            closeButton->removeEventListener(id);
    closeListeners_.clear();
    if (nativeWebView) {
        nativeWebView->onLocationChanging.remove(nativeListeners_.size() > 0 ? nativeListeners_[0] : 0);
        nativeWebView->onComplete.remove(nativeListeners_.size() > 1 ? nativeListeners_[1] : 0);
        nativeWebView->onError.remove(nativeListeners_.size() > 2 ? nativeListeners_[2] : 0);
    }
    nativeListeners_.clear();
}

} // namespace orvane
