// One web page inside the app: a modal overlay of the classic stage that dims the screen and takes
// its touches, a white frame with a title bar (the address while loading, then the page's title)
// and a close button, and the platform's web view in the frame. Only https addresses are opened.
#pragma once

#include "runtime/classic/SimpleButton.h"
#include "runtime/classic/Sprite.h"
#include "runtime/classic/TextField.h"
#include "runtime/classic/TextFormat.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/native/NativeWebView.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt::classic {
class Stage;
}

namespace orvane {

class WebView : public rt::classic::Sprite {
public:
    // Held by shared_ptr (std::make_shared); the stage must outlive the opening.
    explicit WebView(rt::classic::Stage& applicationStage);
    ~WebView() override;

    rt::Signal<> signalClosed;
    rt::classic::Stage& applicationStage;
    std::unique_ptr<rt::NativeWebView> nativeWebView;
    std::string url;
    std::shared_ptr<rt::classic::TextField> title;
    std::shared_ptr<rt::classic::SimpleButton> closeButton;

    bool autoSize = true;
    double viewportWidth = 500;
    double viewportHeight = 400;
    // Read once, by the constructor.
    bool autoDPI = true;
    unsigned headerSize = 60;
    std::uint32_t closeBgColor = 0xDD2222;
    unsigned closeSize = 60;
    unsigned closeThickness = 7;
    std::uint32_t closeColor = 0xFFFFFF;
    double titleSize = 18;
    rt::classic::TextFormat titleFormat;
    unsigned padding = 10;

    // Keeps the address and puts the overlay on top of the stage, where it builds itself and loads.
    // An address other than https is refused: an error is logged, nothing is shown and
    // signalClosed is dispatched from the loop.
    void open(const std::string& url);
    // Leaves the stage (dropping the native view) and dispatches signalClosed.
    void close();

    // Whether the address may be opened: https with a host.
    static bool allowed(const std::string& url);

protected:
    virtual void onCloseClick(rt::Event& event);
    virtual void onAddedToStage();
    virtual void onStopInput(rt::Event& event);
    virtual void onRemovedFromStage();
    virtual void onResize();
    virtual void onLocationChanging(const std::string& location);
    virtual void onComplete();
    virtual void onError(const std::string& text, int id);

private:
    void dropListeners();

    bool built_ = false;
    std::vector<rt::ListenerId> listeners_, closeListeners_;
    rt::ListenerId resizeListener_ = 0;
    std::vector<rt::SlotId> nativeListeners_;
};

} // namespace orvane
