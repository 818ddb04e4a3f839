// The desktop's device extension over SDL: the window's size and its display's resolution and DPI,
// minimise or focus loss and their end as the app leaving and coming back, a start link as the
// invocation, Escape and the back key of a keyboard or remote as the back key, keep-awake, http
// and https addresses (and store links) in the system's browser.
#pragma once

#include "runtime/native/DeviceExtension.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

union SDL_Event;

namespace rt {

class Window;

class DesktopDevice : public DeviceExtension {
public:
    using Opener = std::function<bool(const std::string& url)>;

    // The start link comes from the "deeplink" setting: "--deeplink=URL" puts it there, and the app
    // puts startLink's answer there for the "--deeplink URL" form, which the settings cannot read.
    DesktopDevice();
    // Null window: a stage of no size, and exit asks SDL to quit. The link, when given, is the
    // argument of the one invocation delivered to the first listener.
    DesktopDevice(Window* window, std::optional<std::string> link);
    ~DesktopDevice() override;

    // "--deeplink URL" or "--deeplink=URL" among the program's arguments; the last one wins.
    static std::optional<std::string> startLink(int argc, const char* const* argv);
    // An absolute http or https address with a host and no spaces, control or quoting characters.
    static bool isOpenable(std::string_view url);

    int stageWidth() override;
    int stageHeight() override;
    int screenWidth() override;
    int screenHeight() override;
    double dpi() override;
    std::string operatingSystem() override;
    std::string runtimeVersion() override;

    SlotId addInvokeListener(std::function<void(const std::vector<std::string>&)> listener) override;

    void setKeepAwake(bool awake) override;
    // http and https go to the browser as they are; "market://details?id=ID" opens the "storeUrl"
    // setting followed by the encoded id. Anything else is refused.
    bool openUrl(const std::string& url) override;
    // Closes the window (or posts SDL's quit without one).
    void exit() override;

    // What the SDL event watch is given: minimise, restore, focus, resizes that turn the window,
    // Escape and the back key.
    void handleEvent(const SDL_Event& event);

    // Tests replace the browser and the way out; null restores SDL's.
    void setOpener(Opener opener) { opener_ = std::move(opener); }
    void setExiter(std::function<void()> exiter) { exiter_ = std::move(exiter); }

private:
    int displayIndex() const;
    void updateActivation();

    Window* window_;
    std::optional<std::string> link_;
    bool linkQueued_ = false;
    bool active_ = true;
    bool focused_ = true;
    bool minimized_ = false;
    std::optional<bool> portrait_;
    Opener opener_;
    std::function<void()> exiter_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

} // namespace rt
