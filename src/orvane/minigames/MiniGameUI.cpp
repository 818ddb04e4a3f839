#include "orvane/minigames/MiniGameUI.h"

#include "orvane/display/LogViewer.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameTesting.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/OrvaneScene.h"
#include "runtime/classic/Stage.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/Stage.h"

#include <stdexcept>

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.MiniGameUI"));
    return log;
}

MiniGameUI::DialogPromise asDialog(const ViewStack::ViewPromise& promise) {
    return promise.then(
        [](const ViewStack::ViewPtr& view) { return std::dynamic_pointer_cast<VMiniGameDialog>(view); });
}

} // namespace

MiniGameUI::MiniGameUI(MiniGame* game) : UiHost(game), back(std::make_shared<BackHandlerStack>(*game)) {}

MiniGameUI::~MiniGameUI() {
    if (const auto stage = keyStage_.lock(); stage && keyListener_)
        stage->removeEventListener(keyListener_);
}

std::shared_ptr<rt::DisplayObjectContainer> MiniGameUI::createRoot() {
    root_ = std::make_shared<VMiniGameRoot>();
    return root_;
}

void MiniGameUI::setup() {
    if (!game->scene)
        return;
    std::weak_ptr<void> life = lifeToken();
    game->scene->promise().then([this, life] {
        if (life.expired() || disposed_ || !game->scene->instance())
            return;
        listenKeys(game->scene->instance()->stage());
    });
}

void MiniGameUI::listenKeys(const std::shared_ptr<rt::Stage>& stage) {
    if (!stage || keyListener_)
        return;
    keyStage_ = stage;
    keyListener_ = stage->addEventListener(rt::KeyboardEvent::KEY_UP, [this](rt::Event& e) {
        if (auto* key = dynamic_cast<rt::KeyboardEvent*>(&e))
            onDebugKeyUp(*key);
    });
}

void MiniGameUI::initScene() {
    const auto current = game->theme();
    if (current) {
        current->init();
        current->initModifiers();
    }
    const auto layers = root();
    const auto styled = theme();
    if (!layers || !styled) {
        log().error("initScene: no root or no shell theme; dialogs have no overlay");
        return;
    }
    layers->layerDialogs->addOverlay(styled->createDialogOverlay());
    layers->layerDialogs->resize(width(), height());
    if (game->scene && !resizeSlot_) {
        std::weak_ptr<VMiniGameDialogViewStack> weak = layers->layerDialogs;
        resizeSlot_ = game->scene->signalResized.add([weak](double w, double h) {
            if (const auto stack = weak.lock())
                stack->resize(w, h);
        });
    }
}

void MiniGameUI::initAllAssets() {
    if (const auto styled = theme())
        styled->initAllAssets();
}

std::shared_ptr<MiniGameTheme> MiniGameUI::theme() const {
    return std::dynamic_pointer_cast<MiniGameTheme>(game->theme());
}

std::shared_ptr<MiniGameTheme> MiniGameUI::requireTheme(const char* operation) const {
    auto styled = theme();
    if (!styled)
        throw std::logic_error(std::string(operation) + ": the game's theme is not a shell theme");
    return styled;
}

std::shared_ptr<VMiniGameRoot> MiniGameUI::root() const {
    if (game->scene)
        if (auto shown = std::dynamic_pointer_cast<VMiniGameRoot>(game->scene->root()))
            return shown;
    return root_;
}

unsigned MiniGameUI::width() const {
    return game->scene ? game->scene->width : 0;
}

unsigned MiniGameUI::height() const {
    return game->scene ? game->scene->height : 0;
}

rt::Signal<double, double>& MiniGameUI::signalResized() {
    return game->scene->signalResized;
}

rt::Signal<>& MiniGameUI::signalFirstDialogAdded() {
    return root()->layerDialogs->signalFirstViewAdded;
}

rt::Signal<>& MiniGameUI::signalLastDialogRemoved() {
    return root()->layerDialogs->signalLastViewRemoved;
}

std::shared_ptr<VMiniGameDialog> MiniGameUI::cached(const std::type_index& type) const {
    const auto found = dialogs_.find(type);
    return found == dialogs_.end() ? nullptr : found->second;
}

void MiniGameUI::cache(const std::type_index& type, std::shared_ptr<VMiniGameDialog> dialog) {
    dialogs_[type] = std::move(dialog);
}

MiniGameUI::DialogPromise MiniGameUI::showDialog(const std::shared_ptr<VMiniGameDialog>& dialog, bool disposeOnClose) {
    if (!dialog)
        throw std::logic_error("showDialog: no dialog");
    const auto layers = root();
    if (!layers)
        throw std::logic_error("showDialog: the display has no root yet");
    if (!dialog->settings)
        dialog->settings = std::make_shared<MiniGameDialogSettings>();
    dialog->settings->disposeOnHide = disposeOnClose;
    // A dialog shown again while still on the stack keeps one back-key entry, on top.
    if (dialog->closeFn)
        back->remove(dialog->closeFn);
    std::weak_ptr<VMiniGameDialog> weak = dialog;
    std::weak_ptr<void> life = lifeToken();
    dialog->closeFn = BackHandlerStack::handler([this, life, weak] {
        const auto d = weak.lock();
        if (!d || life.expired())
            return;
        removeDialog(d, true, d->settings && d->settings->disposeOnHide);
    });
    dialog->beforeShow();
    back->add(dialog->closeFn);
    return asDialog(layers->layerDialogs->addView(dialog, false));
}

MiniGameUI::DialogPromise MiniGameUI::hideDialog(const std::shared_ptr<VMiniGameDialog>& dialog, bool dispose) {
    return removeDialog(dialog, false, dispose);
}

MiniGameUI::DialogPromise MiniGameUI::removeDialog(const std::shared_ptr<VMiniGameDialog>& dialog, bool closed,
                                                   bool dispose) {
    if (!dialog)
        return DialogPromise::resolvedWith(std::shared_ptr<VMiniGameDialog>());
    dialog->wasUserClosed = closed;
    if (dialog->closeFn)
        back->remove(dialog->closeFn);
    const auto layers = root();
    if (!layers)
        return DialogPromise::resolvedWith(dialog);
    return asDialog(layers->layerDialogs->removeView(dialog, dispose));
}

void MiniGameUI::hideAllDialogs() {
    const auto layers = root();
    if (!layers)
        return;
    layers->layerDialogs->removeAllAtOnce([this, &layers](const ViewStack::ViewPtr& view) {
        if (const auto dialog = std::dynamic_pointer_cast<VMiniGameDialog>(view))
            removeDialog(dialog, false, dialog->settings && dialog->settings->disposeOnHide);
        else
            layers->layerDialogs->removeView(view);
    });
}

void MiniGameUI::showLog() {
    hideLog();
    if (!game->stage) {
        log().warn("showLog: no native stage");
        return;
    }
    logViewer_ = std::make_shared<LogViewer>();
    logViewer_->addTo(*game->stage);
}

void MiniGameUI::hideLog() {
    if (!logViewer_)
        return;
    if (!logViewer_->disposed())
        logViewer_->dispose();
    logViewer_.reset();
}

bool MiniGameUI::logShown() const {
    return logViewer_ && !logViewer_->disposed();
}

void MiniGameUI::onDebugKeyUp(rt::KeyboardEvent& event) {
    if (!event.ctrlKey() || !event.altKey())
        return;
    if (!game->isTestingAllowed() && !MiniGame::debugRuntime)
        return;
    switch (event.keyCode()) {
    case KEY_STATS:
        if (game->scene)
            game->scene->showStats = !game->scene->showStats;
        event.stopImmediatePropagation();
        log().info("onDebugKeyUp: toggled stats");
        break;
    case KEY_REBOOT:
        log().info("onDebugKeyUp: reboot");
        if (game->booter)
            game->booter->reboot();
        break;
    case KEY_LOG:
        if (logShown())
            hideLog();
        else
            showLog();
        break;
    case KEY_OPTIONS:
        showOptions(true);
        break;
    case KEY_RESOLUTION:
        if (MiniGameTesting::RESIZE_HANDLER && !MiniGameTesting::RESOLUTIONS.empty())
            MiniGameTesting::RESIZE_HANDLER(MiniGameTesting::RESOLUTIONS.front());
        break;
    default:
        break;
    }
}

void MiniGameUI::dispose() {
    disposed_ = true;
    if (const auto stage = keyStage_.lock(); stage && keyListener_)
        stage->removeEventListener(keyListener_);
    keyListener_ = 0;
    if (game->scene && resizeSlot_)
        game->scene->signalResized.remove(resizeSlot_);
    resizeSlot_ = 0;
    UiHost::dispose();
}

} // namespace orvane
