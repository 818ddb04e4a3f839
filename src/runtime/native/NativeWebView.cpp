/*
 * Delivers a web view's events through the loop and chooses which view make() builds. Each send
 * method queues a zero-delay callback holding a weak reference to life_, so the raw this is
 * touched only while that token lives. Destruction or dispose() drops the token, which silences
 * callbacks already queued. The factory sits in one function-local static shared by make() and
 * setFactory().
 */
#include "runtime/native/NativeWebView.h"

#include "runtime/loop/Loop.h"
#include "runtime/native/DesktopWebView.h"

namespace rt {

namespace {

std::function<std::unique_ptr<NativeWebView>()>& factorySlot() {
    static std::function<std::unique_ptr<NativeWebView>()> factory;
    return factory;
}

} // namespace

NativeWebView::NativeWebView() = default;
NativeWebView::~NativeWebView() = default;

bool NativeWebView::loadURL(const std::string&) {
    sendError("not available", kNotAvailable);
    return false;
}

void NativeWebView::dispose() {
    disposed_ = true;
    stage_ = nullptr;
    // Expires the weak references held by queued callbacks; events sent after this find an empty
    // life_ and are dropped too.
    life_.reset();
    onLocationChanging.removeAll();
    onComplete.removeAll();
    onError.removeAll();
}

void NativeWebView::sendLocationChanging(std::string url) {
    std::weak_ptr<int> life = life_;
    Loop::current().setTimeout(0, [this, life, url = std::move(url)] {
        if (life.expired())
            return;
        location_ = url;
        onLocationChanging.dispatch(url);
    });
}

void NativeWebView::sendComplete(std::string title) {
    std::weak_ptr<int> life = life_;
    Loop::current().setTimeout(0, [this, life, title = std::move(title)] {
        if (life.expired())
            return;
        // Stored before the dispatch because onComplete carries no title, so a listener has to
        // read title().
        title_ = title;
        onComplete.dispatch();
    });
}

void NativeWebView::sendError(std::string text, int id) {
    std::weak_ptr<int> life = life_;
    Loop::current().setTimeout(0, [this, life, text = std::move(text), id] {
        if (life.expired())
            return;
        onError.dispatch(text, id);
    });
}

std::unique_ptr<NativeWebView> NativeWebView::make() {
    if (const auto& factory = factorySlot())
        return factory();
    return std::make_unique<DesktopWebView>();
}

void NativeWebView::setFactory(std::function<std::unique_ptr<NativeWebView>()> factory) {
    factorySlot() = std::move(factory);
}

} // namespace rt
