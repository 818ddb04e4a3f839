// A web page shown by the platform inside the app. This base is the "not available" view: every
// load reports the error "not available". make() gives the desktop's stand-in unless a factory was
// set. Events arrive as loop events; a disposed view sends nothing.
#pragma once

#include "runtime/display/Rectangle.h"
#include "runtime/signal/Signal.h"

#include <functional>
#include <memory>
#include <string>

namespace rt {

namespace classic {
class Stage;
}

class NativeWebView {
public:
    // Error ids: an address other than https, and a system that could not show the page.
    static constexpr int kRefused = 1;
    static constexpr int kNotAvailable = 2;

    NativeWebView();
    virtual ~NativeWebView();
    NativeWebView(const NativeWebView&) = delete;
    NativeWebView& operator=(const NativeWebView&) = delete;

    virtual bool isSupported() const { return false; }
    // The page area, in stage pixels.
    const Rectangle& viewPort() const { return viewPort_; }
    virtual void setViewPort(const Rectangle& area) { viewPort_ = area; }
    classic::Stage* stage() const { return stage_; }
    // Null detaches it.
    virtual void setStage(classic::Stage* stage) { stage_ = stage; }

    // False when the address is refused or cannot be shown (the error event follows).
    virtual bool loadURL(const std::string& url);
    const std::string& location() const { return location_; }
    const std::string& title() const { return title_; }
    virtual void dispose();
    bool disposed() const { return disposed_; }

    // The new address; the load finished; the error's text and id.
    Signal<const std::string&> onLocationChanging;
    Signal<> onComplete;
    Signal<const std::string&, int> onError;

    static std::unique_ptr<NativeWebView> make();
    // Null restores the desktop stand-in.
    static void setFactory(std::function<std::unique_ptr<NativeWebView>()> factory);

protected:
    // These run from the loop, unless the view was disposed meanwhile.
    void sendLocationChanging(std::string url);
    void sendComplete(std::string title);
    void sendError(std::string text, int id);

    std::string location_;
    std::string title_;

private:
    Rectangle viewPort_;
    classic::Stage* stage_ = nullptr;
    bool disposed_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace rt
