#include "runtime/native/DesktopDevice.h"

#include "runtime/loop/Loop.h"
#include "runtime/native/Settings.h"
#include "runtime/net/UrlPrefix.h"
#include "runtime/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace rt {

namespace {

constexpr std::size_t kMaxUrlLength = 8192;
constexpr std::string_view kStorePrefix = "market://details?id=";

int watch(void* device, SDL_Event* event) {
    static_cast<DesktopDevice*>(device)->handleEvent(*event);
    return 1;
}

// A store id is a dotted package name; anything else would change the address it is put into.
bool isStoreId(std::string_view id) {
    return !id.empty() && id.size() <= 255 && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_';
    });
}

std::optional<std::string> linkSetting() {
    auto link = Settings::shared().get("deeplink");
    // A bare "--deeplink" is read as a switch; its address was a separate argument.
    if (link && (link->empty() || *link == "true"))
        return std::nullopt;
    return link;
}

} // namespace

DesktopDevice::DesktopDevice() : DesktopDevice(nullptr, linkSetting()) {}

DesktopDevice::DesktopDevice(Window* window, std::optional<std::string> link)
    : window_(window), link_(std::move(link)) {
    if (window_)
        portrait_ = window_->height() > window_->width();
    SDL_AddEventWatch(watch, this);
}

DesktopDevice::~DesktopDevice() {
    SDL_DelEventWatch(watch, this);
}

std::optional<std::string> DesktopDevice::startLink(int argc, const char* const* argv) {
    constexpr std::string_view name = "--deeplink";
    std::optional<std::string> link;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i] ? argv[i] : "";
        if (argument == name) {
            if (i + 1 < argc && argv[i + 1])
                link = argv[++i];
        } else if (argument.size() > name.size() && argument.substr(0, name.size()) == name &&
                   argument[name.size()] == '=') {
            link = std::string(argument.substr(name.size() + 1));
        }
    }
    return link;
}

bool DesktopDevice::isOpenable(std::string_view url) {
    std::size_t schemeLength = 0;
    if (startsWithNoCase(url, "https://"))
        schemeLength = 8;
    else if (startsWithNoCase(url, "http://"))
        schemeLength = 7;
    if (!schemeLength || url.size() <= schemeLength || url.size() > kMaxUrlLength)
        return false;
    if (std::any_of(url.begin(), url.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u == 0x7F || c == '\\' || c == '"' || c == '`';
        }))
        return false;
    const std::string_view rest = url.substr(schemeLength);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const auto at = authority.rfind('@');
    const std::string_view host = authority.substr(at == std::string_view::npos ? 0 : at + 1);
    return !host.empty() && host.front() != ':';
}

int DesktopDevice::stageWidth() {
    return window_ ? window_->width() : 0;
}

int DesktopDevice::stageHeight() {
    return window_ ? window_->height() : 0;
}

int DesktopDevice::displayIndex() const {
    if (window_ && window_->handle()) {
        const int index = SDL_GetWindowDisplayIndex(window_->handle());
        if (index >= 0)
            return index;
    }
    return 0;
}

int DesktopDevice::screenWidth() {
    SDL_DisplayMode mode;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetCurrentDisplayMode(displayIndex(), &mode) != 0)
        return 0;
    return mode.w;
}

int DesktopDevice::screenHeight() {
    SDL_DisplayMode mode;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetCurrentDisplayMode(displayIndex(), &mode) != 0)
        return 0;
    return mode.h;
}

double DesktopDevice::dpi() {
    float diagonal = 0;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDisplayDPI(displayIndex(), &diagonal, nullptr, nullptr) != 0 ||
        !(diagonal > 0))
        return 96;
    return diagonal;
}

std::string DesktopDevice::operatingSystem() {
    return SDL_GetPlatform();
}

std::string DesktopDevice::runtimeVersion() {
    SDL_version linked;
    SDL_GetVersion(&linked);
    return "SDL " + std::to_string(linked.major) + "." + std::to_string(linked.minor) + "." +
           std::to_string(linked.patch);
}

SlotId DesktopDevice::addInvokeListener(std::function<void(const std::vector<std::string>&)> listener) {
    const SlotId id = DeviceExtension::addInvokeListener(std::move(listener));
    // The start link waits for its first listener and reaches it from the loop, as an invocation
    // would; a listener gone by then leaves it waiting for the next one.
    if (link_ && !linkQueued_) {
        linkQueued_ = true;
        std::weak_ptr<int> life = life_;
        Loop::current().setTimeout(0, [this, life] {
            if (life.expired())
                return;
            linkQueued_ = false;
            if (!link_ || invokeListenerCount() == 0)
                return;
            const std::vector<std::string> arguments{*link_};
            link_.reset();
            dispatchInvoke(arguments);
        });
    }
    return id;
}

void DesktopDevice::setKeepAwake(bool awake) {
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

bool DesktopDevice::openUrl(const std::string& url) {
    std::string address = url;
    if (startsWithNoCase(url, kStorePrefix)) {
        const std::string_view id = std::string_view(url).substr(kStorePrefix.size());
        const auto store = Settings::shared().get("storeUrl");
        if (!store || !isStoreId(id))
            return false;
        address = *store + std::string(id);
    }
    if (!isOpenable(address))
        return false;
    if (opener_)
        return opener_(address);
    return SDL_OpenURL(address.c_str()) == 0;
}

void DesktopDevice::exit() {
    if (exiter_)
        return exiter_();
    if (window_)
        return window_->close();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void DesktopDevice::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_KEYDOWN) {
        const SDL_Keycode key = event.key.keysym.sym;
        if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && !event.key.repeat)
            dispatchKey(BACK_KEY);
        return;
    }
    if (event.type != SDL_WINDOWEVENT)
        return;
    if (window_ && window_->handle() && event.window.windowID != SDL_GetWindowID(window_->handle()))
        return;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
        minimized_ = true;
        updateActivation();
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        minimized_ = false;
        updateActivation();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        focused_ = false;
        updateActivation();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        focused_ = true;
        updateActivation();
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        // The new size comes with the event: the window itself reads it only after the watch.
        const bool now = event.window.data2 > event.window.data1;
        const bool turned = portrait_ && *portrait_ != now;
        portrait_ = now;
        if (turned)
            dispatchOrientation();
        break;
    }
    default:
        break;
    }
}

void DesktopDevice::updateActivation() {
    // Away while minimised or without focus; each change of that is reported once, so the two
    // directions strictly alternate whatever order the window's events come in.
    const bool active = focused_ && !minimized_;
    if (active == active_)
        return;
    active_ = active;
    dispatchActivation(active);
}

} // namespace rt
