#include "orvane/multiplatform/device/DeviceAPI.h"

#include <cmath>

namespace orvane {

namespace {

Value emptyLink() {
    return {{"path", ""}, {"scheme", ""}, {"params", Value::object()}};
}

} // namespace

DeviceAPI::DeviceAPI(std::shared_ptr<rt::DeviceExtension> stage, std::string type, std::string subType)
    : DeviceAPI(std::move(stage), std::move(type), std::move(subType), false) {}

DeviceAPI::DeviceAPI(std::shared_ptr<rt::DeviceExtension> stage, std::string type, std::string subType,
                     bool qualityByResolution)
    : stage_(std::move(stage)), type_(std::move(type)), subType_(subType.empty() ? type_ : std::move(subType)),
      qualityByResolution_(qualityByResolution), deeplinking_(emptyLink()) {
    if (!type_.empty() && stage_) {
        try {
            log().info("type:", type_, "os:", stage_->operatingSystem(), "runtime:", stage_->runtimeVersion(),
                       "screen:", stage_->screenWidth(), "x", stage_->screenHeight(), "dpi:", stage_->dpi(),
                       "quality:", qualityLevel());
        } catch (...) {
            log().error("couldn't read the screen", Log::uncaughtText(std::current_exception()));
        }
    }
    idProvider = std::make_shared<DeviceIDProvider>();
    if (stage_) {
        try {
            stage_->setScaleMode("noScale");
            stage_->setAlign("TL");
        } catch (...) {
            log().error("couldn't configure the stage", Log::uncaughtText(std::current_exception()));
        }
    }
    addActivationHandlers();
    addOrientationChangedHandlers();
}

DeviceAPI::~DeviceAPI() {
    DeviceAPI::removeActivationHandlers();
}

Promise<Value> DeviceAPI::getDeviceId() {
    if (!idProvider)
        return Promise<Value>::rejectedWith("cancelled");
    return idProvider->id();
}

std::shared_ptr<LocalData> DeviceAPI::getLocalData(const std::string& name) {
    return std::make_shared<LocalData>(name);
}

unsigned DeviceAPI::qualityLevel() {
    if (!qualityByResolution_ || !stage_)
        return QUALITY_HIGH;
    return qualityFor(stage_->screenWidth(), stage_->screenHeight());
}

unsigned DeviceAPI::qualityFor(int width, int height) {
    const int shortSide = std::min(width, height);
    const int longSide = std::max(width, height);
    if (shortSide < 640 && longSide < 960)
        return QUALITY_LOW;
    if (shortSide >= 640 && longSide > 960)
        return QUALITY_HIGH;
    return QUALITY_MEDIUM;
}

double DeviceAPI::screenInches() {
    if (!stage_)
        return 0;
    return screenInchesFor(stage_->screenWidth(), stage_->screenHeight(), stage_->dpi());
}

double DeviceAPI::screenInchesFor(int width, int height, double dpi) {
    if (!(dpi > 0))
        return 0;
    return std::hypot(width / dpi, height / dpi);
}

int DeviceAPI::getWidth() {
    return stage_ ? stage_->stageWidth() : 0;
}

int DeviceAPI::getHeight() {
    return stage_ ? stage_->stageHeight() : 0;
}

void DeviceAPI::goToStore() {
    log().warn("goToStore: abstract");
}

Promise<bool> DeviceAPI::showWebView(const std::string& url, int, int) {
    log().error("showWebView: default", "openUrl");
    try {
        if (!stage_ || !stage_->openUrl(url))
            log().error("showWebView: the address was not opened");
    } catch (...) {
        log().error("showWebView: failed", Log::uncaughtText(std::current_exception()));
    }
    return Promise<bool>::resolvedWith(true);
}

Promise<bool> DeviceAPI::showAlert(const std::string& text, const std::string& title, const std::string& button, bool) {
    return dialog<bool>("showAlert",
                        [&](DeviceDialogs& dialogs) { return dialogs.showAlert(text, title, button, 400, 200); });
}

DeviceDialogs::DismissibleAlert DeviceAPI::showDismissibleAlert(const std::string& text, const std::string& title,
                                                                const std::string& button, int width, int height) {
    try {
        if (!dialogs_)
            throw std::runtime_error("no dialogs");
        return dialogs_->showDismissibleAlert(text, title, button, width, height);
    } catch (...) {
        log().error("showDismissibleAlert: failed", Log::uncaughtText(std::current_exception()));
        return {Promise<bool>::rejectedWith("cancelled"), [] {}};
    }
}

Promise<bool> DeviceAPI::showConfirm(const std::string& text, const std::string& title, const std::string& accept,
                                     const std::string& reject) {
    return dialog<bool>("showConfirm", [&](DeviceDialogs& dialogs) {
        return dialogs.showConfirm(text, title, accept, reject, 400, 200);
    });
}

Promise<std::string> DeviceAPI::showSelect(const std::vector<std::string>& options, const std::string& text,
                                           const std::string& title) {
    return dialog<std::string>(
        "showSelect", [&](DeviceDialogs& dialogs) { return dialogs.showSelect(options, text, title, 400, 100); });
}

Promise<bool> DeviceAPI::showBanner(const std::string& text, double duration, bool clickToHide) {
    return dialog<bool>("showBanner",
                        [&](DeviceDialogs& dialogs) { return dialogs.showBanner(text, duration, clickToHide); });
}

void DeviceAPI::addActivationHandlers() {
    if (!stage_ || activationListener_)
        return;
    try {
        std::weak_ptr<void> life = lifeToken();
        activationListener_ = stage_->addActivationListener([this, life](bool active) {
            if (!life.expired())
                onActivation(active);
        });
    } catch (...) {
        log().error("couldn't attach activation listeners", Log::uncaughtText(std::current_exception()));
    }
}

void DeviceAPI::removeActivationHandlers() {
    if (!activationListener_)
        return;
    try {
        stage_->removeActivationListener(activationListener_);
    } catch (...) {
        log().error("couldn't detach activation listeners", Log::uncaughtText(std::current_exception()));
    }
    activationListener_ = 0;
}

void DeviceAPI::onActivation(bool active) {
    // One transition is listened for at a time: a repeat of the last one is not reported.
    if (active == awaitingActivation_) {
        if (active)
            activateHandler();
        else
            deactivateHandler();
    }
}

void DeviceAPI::activateHandler() {
    awaitingActivation_ = false;
    signalActivated.dispatch();
}

void DeviceAPI::deactivateHandler() {
    awaitingActivation_ = true;
    signalDeactivated.dispatch();
}

std::string DeviceAPI::textOf(const std::string& key, const std::string& builtIn) const {
    if (texts)
        if (auto text = texts(key))
            return *text;
    return builtIn;
}

void DeviceAPI::dispose() {
    texts = nullptr;
    removeActivationHandlers();
    removeOrientationChangedHandlers();
    signalActivated.removeAll();
    signalDeactivated.removeAll();
    signalOrientationChanged.removeAll();
    ExternalBaseAPI::dispose();
}

Log& DeviceAPI::log() const {
    static Log& log = Log::use(LogClass("orvane.multiplatform.device.DeviceAPI"));
    return log;
}

} // namespace orvane
