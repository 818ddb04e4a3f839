/*
 * Puts the shell's views on the display, from stacked dialogs and callouts to toasts, the splash,
 * the options dialog and the tutorial overlay. Views come from the shell theme and go onto layers
 * of the root, while the splash and the log viewer sit on the stage. A player's answer comes back
 * as a promise settled by the view's signals. Resize slots, timers and maps keep what outlives a
 * call, and dispose and the destructor wind them down. Deferred callbacks carry the life token or
 * weak pointers, since they can run after the UI or the view has gone.
 */
#include "orvane/minigames/MiniGameUI.h"

#include "orvane/Err.h"
#include "orvane/display/LogViewer.h"
#include "orvane/log/Log.h"
#include "orvane/log/SecretFilter.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameAssets.h"
#include "orvane/minigames/MiniGameAuthentificator.h"
#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/MiniGameErrors.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/MiniGameSound.h"
#include "orvane/minigames/MiniGameTesting.h"
#include "orvane/minigames/seams/IMiniGamePush.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/minigames/view/VMiniGameDialogAlert.h"
#include "orvane/minigames/view/VMiniGameDialogConfirm.h"
#include "orvane/minigames/view/VMiniGameDialogMessage.h"
#include "orvane/minigames/view/VMiniGameDialogPopup.h"
#include "orvane/minigames/view/VMiniGameDialogSelect.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameHomeScreen.h"
#include "orvane/minigames/view/VMiniGameLinkDialog.h"
#include "orvane/minigames/view/VMiniGameLoading.h"
#include "orvane/minigames/view/VMiniGameNetworkDisplay.h"
#include "orvane/minigames/view/VMiniGameNotification.h"
#include "orvane/minigames/view/VMiniGameOptionsDialog.h"
#include "orvane/minigames/view/VMiniGameOptionsGroup.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/minigames/view/VMiniGameSplashScreen.h"
#include "orvane/minigames/view/VMiniGameTutorial.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/ads/AdsAPI.h"
#include "orvane/multiplatform/config/ConfigAPIApp.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/multiplatform/facebook/FacebookAPI.h"
#include "orvane/multiplatform/gamecenter/GameCenterAPI.h"
#include "orvane/multiplatform/push/PushAPI.h"
#include "orvane/multiplatform/rating/RatingAPI.h"
#include "orvane/multiplatform/videos/VideosAPI.h"
#include "orvane/scene/OrvaneScene.h"
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/controls/ButtonSettings.h"
#include "orvane/scene/controls/ButtonToggle.h"
#include "orvane/scene/controls/Callout.h"
#include "orvane/scene/controls/Select.h"
#include "orvane/scene/controls/SelectOption.h"
#include "orvane/scene/controls/SelectSettings.h"
#include "orvane/scene/display/TouchListener.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/StringUtils.h"
#include "runtime/classic/Stage.h"
#include "runtime/display/KeyboardEvent.h"
#include "runtime/display/Stage.h"
#include "runtime/native/Clipboard.h"
#include "runtime/tween/DisplayTweenProperties.h"
#include "runtime/tween/Ease.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <utility>

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.MiniGameUI"));
    return log;
}

// The stack deals in plain views, so its promise is narrowed here. A view that is not a dialog
// comes out as null rather than as an error.
MiniGameUI::DialogPromise asDialog(const ViewStack::ViewPromise& promise) {
    return promise.then(
        [](const ViewStack::ViewPtr& view) { return std::dynamic_pointer_cast<VMiniGameDialog>(view); });
}

// A text or a number under the key of an object; empty otherwise.
std::string textAt(const Value& object, const char* key) {
    if (!object.is_object())
        return {};
    const auto found = object.find(key);
    if (found == object.end() || !(found->is_string() || found->is_number()))
        return {};
    return StringUtils::valueToText(*found);
}

// A whole number above 0 under the key, else the fallback.
int sizeAt(const Value& object, const char* key, int fallback) {
    if (!object.is_object())
        return fallback;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number())
        return fallback;
    // The fraction is cut off: 2.9 gives 2. Zero and negative numbers give the fallback, as does a
    // missing or non-numeric entry.
    const double value = found->get<double>();
    return value > 0 ? int(value) : fallback;
}

std::string twoDecimals(double value) {
    // Rounds for display: 960 / 540 = 1.777... becomes "1.78". snprintf cuts a longer text to the
    // buffer instead of writing past its end.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

} // namespace

// A message box outside the dialog stack and what it holds on to.
struct MiniGameUI::RawMessage {
    std::shared_ptr<VMiniGameDialogMessage> dialog;
    TouchListener messageTouch;
    rt::SlotId resize = 0;
};

MiniGameUI::MiniGameUI(MiniGame* game) : UiHost(game), back(std::make_shared<BackHandlerStack>(*game)) {}

// The key listener holds a plain this, so it has to be gone before the object is; the timers go
// with it. After dispose the listener id is 0 and the list of loading timers is empty, and those
// parts do nothing.
MiniGameUI::~MiniGameUI() {
    if (const auto stage = keyStage_.lock(); stage && keyListener_)
        stage->removeEventListener(keyListener_);
    for (const rt::TimerId id : loadingTimers_)
        rt::Loop::current().clearTimer(id);
    if (splashHideTimer_)
        rt::Loop::current().clearTimer(splashHideTimer_);
}

// Kept in root_ as well as returned, because root() falls back to it while the scene has no
// VMiniGameRoot of its own to give.
std::shared_ptr<rt::DisplayObjectContainer> MiniGameUI::createRoot() {
    root_ = std::make_shared<VMiniGameRoot>();
    return root_;
}

void MiniGameUI::setup() {
    if (!game->scene)
        return;
    // The stage is reached through the scene's instance once the scene's promise has settled, so
    // the key listener has to wait for it. By then the UI may be destroyed or disposed, or the
    // scene without an instance, and each case ends the callback quietly.
    std::weak_ptr<void> life = lifeToken();
    game->scene->promise().then([this, life] {
        if (life.expired() || disposed_ || !game->scene->instance())
            return;
        listenKeys(game->scene->instance()->stage());
    });
}

void MiniGameUI::listenKeys(const std::shared_ptr<rt::Stage>& stage) {
    // A listener id other than 0 means one is attached, and a second would run each debug shortcut
    // twice. The stage is kept weakly, for removing the listener later without keeping the stage
    // alive.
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
    // The slot test keeps a second initScene from adding a second listener. The stack is held
    // weakly here, so the scene's signal does not keep it alive after the root has gone.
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

// Null when the game's theme is missing or is not a MiniGameTheme. Views that can be left out
// (loading modal, splash, simple background, network display) use this and return; calls that
// cannot go on without a theme use requireTheme, which throws.
std::shared_ptr<MiniGameTheme> MiniGameUI::theme() const {
    return std::dynamic_pointer_cast<MiniGameTheme>(game->theme());
}

std::shared_ptr<MiniGameTheme> MiniGameUI::requireTheme(const char* operation) const {
    auto styled = theme();
    if (!styled)
        throw std::logic_error(std::string(operation) + ": the game's theme is not a shell theme");
    return styled;
}

// What the scene shows wins. root_ is the answer while the scene has no such root yet, and without
// either the result is null, which showAlert, showConfirm and others test for before they build a
// view.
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

// Registers the dialog's close function with the back handler and adds the dialog to the stack;
// the promise is the stack's. Throws for a null dialog or a missing root, so callers that may run
// before the display exists test root() first.
MiniGameUI::DialogPromise MiniGameUI::showDialog(const std::shared_ptr<VMiniGameDialog>& dialog, bool disposeOnClose) {
    if (!dialog)
        throw std::logic_error("showDialog: no dialog");
    const auto layers = root();
    if (!layers)
        throw std::logic_error("showDialog: the display has no root yet");
    if (!dialog->settings)
        dialog->settings = std::make_shared<MiniGameDialogSettings>();
    // Stored in the settings because the close function reads it at closing time, so the value
    // from the latest showDialog call counts.
    dialog->settings->disposeOnHide = disposeOnClose;
    // A dialog shown again while still on the stack keeps one back-key entry, on top.
    if (dialog->closeFn)
        back->remove(dialog->closeFn);
    // The dialog owns closeFn, so a strong pointer inside it would form a cycle and the dialog
    // would not be freed.
    std::weak_ptr<VMiniGameDialog> weak = dialog;
    std::weak_ptr<void> life = lifeToken();
    dialog->closeFn = BackHandlerStack::handler([this, life, weak] {
        const auto d = weak.lock();
        if (!d || life.expired())
            return;
        // Passes true as closed, which marks the dialog as closed by the user; hideDialog passes
        // false for a close made by code.
        removeDialog(d, true, d->settings && d->settings->disposeOnHide);
    });
    dialog->beforeShow();
    back->add(dialog->closeFn);
    return asDialog(layers->layerDialogs->addView(dialog, false));
}

MiniGameUI::DialogPromise MiniGameUI::hideDialog(const std::shared_ptr<VMiniGameDialog>& dialog, bool dispose) {
    return removeDialog(dialog, false, dispose);
}

// Common end for the close function, hideDialog and hideAllDialogs. The back-key entry goes before
// the view does, so a back press while the stack removes the dialog does not reach it again. A
// null dialog resolves with null and a missing root with the dialog itself, and callers that wait
// on the promise go on.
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
    // Dialogs go through removeDialog so that their back-key entries leave with them; other views
    // are removed directly. layers is captured by reference, so the callback has to run within
    // this call.
    layers->layerDialogs->removeAllAtOnce([this, &layers](const ViewStack::ViewPtr& view) {
        if (const auto dialog = std::dynamic_pointer_cast<VMiniGameDialog>(view))
            removeDialog(dialog, false, dialog->settings && dialog->settings->disposeOnHide);
        else
            layers->layerDialogs->removeView(view);
    });
}

// Starts by hiding, so there is one viewer at a time. The viewer goes on the native stage and not
// on a layer, and so needs neither root nor theme.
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

// The shortcuts need Ctrl and Alt held, and either testing allowed in the game or a debug runtime.
// Key codes without a case are ignored.
void MiniGameUI::onDebugKeyUp(rt::KeyboardEvent& event) {
    if (!event.ctrlKey() || !event.altKey())
        return;
    if (!game->isTestingAllowed() && !MiniGame::debugRuntime)
        return;
    switch (event.keyCode()) {
    case KEY_STATS:
        if (game->scene)
            game->scene->setShowStats(!game->scene->showStats);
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

// stopFollowing works through game->scene, so the resize slots are released here before the base
// class winds down in UiHost::dispose. Slots and the listener id are set to 0 and the lists
// emptied, so a second call finds no slot or loading timer left to release.
void MiniGameUI::dispose() {
    if (_splash && _splash->parent())
        hideSplash(true);
    for (const rt::TimerId id : loadingTimers_)
        rt::Loop::current().clearTimer(id);
    loadingTimers_.clear();
    for (rt::SlotId* slot : {&loadingResize_, &networkResize_, &backgroundResize_, &tutorialResize_})
        stopFollowing(*slot);
    for (auto& [callout, state] : callouts_) {
        if (state.nextTap)
            state.nextTap->dispose();
        stopFollowing(state.resize);
    }
    callouts_.clear();
    for (const auto& raw : rawMessages_)
        stopFollowing(raw->resize);
    rawMessages_.clear();
    // Toasts still waiting, the delayed loading modal and the testing rows read this flag and
    // stop, even while the object itself still exists.
    disposed_ = true;
    if (const auto stage = keyStage_.lock(); stage && keyListener_)
        stage->removeEventListener(keyListener_);
    keyListener_ = 0;
    if (game->scene && resizeSlot_)
        game->scene->signalResized.remove(resizeSlot_);
    resizeSlot_ = 0;
    UiHost::dispose();
}

// Resize following and the member.

rt::SlotId MiniGameUI::followResize(std::function<void(double, double)> fn) {
    // 0 stands for no listener, both here without a scene and in a slot after stopFollowing, so
    // stopping twice or stopping nothing has no effect.
    return game->scene ? game->scene->signalResized.add(std::move(fn)) : 0;
}

void MiniGameUI::stopFollowing(rt::SlotId& slot) {
    if (slot && game->scene)
        game->scene->signalResized.remove(slot);
    slot = 0;
}

// Turns a failed save into a logged warning, so the returned promise is fulfilled either way and a
// caller's next step runs: the language choice reboots even when the save failed.
Promise<void> MiniGameUI::saveMember() {
    if (!game->member)
        return Promise<void>::resolvedWith();
    return game->member->save().then([](const Value&) {},
                                     [](const Reason& reason) { log().warn("saveMember: failed", reason.toString()); });
}

void MiniGameUI::handleError(const Reason& error) {
    if (game->errors)
        game->errors->handleError(error);
    else if (!Err::isIgnored(error))
        showError(error);
}

std::string MiniGameUI::formatError(const Reason& error) const {
    if (game->errors)
        return game->errors->formatErrorMessage(error);
    return error.toString();
}

// Alerts and confirmations.

Promise<bool> MiniGameUI::showAlert(const std::string& text, const std::string& title, const std::string& accept) {
    // Before the display has started (a boot that failed early) nothing can be shown: it counts as
    // closed, so that whoever waits for it goes on.
    if (!root()) {
        log().warn("showAlert: no display to show it on:", text);
        return Promise<bool>::resolvedWith(true);
    }
    auto dialog = requireTheme("showAlert")->createDialogAlert();
    // The close button is hidden, which leaves the accept button and the back key, registered by
    // showDialog, as ways out.
    if (dialog->close)
        dialog->close->setVisible(false);
    dialog->isModal = true;
    dialog->message->setText(text);
    if (!title.empty()) {
        dialog->title->setText(title);
        dialog->title->setVisible(true);
    }
    if (!accept.empty() && dialog->accept)
        dialog->accept->setTextLabel(accept);
    dialog->resize(dialog->w(), dialog->h());
    Deferred<bool> answered;
    // Connected before showDialog, so a dialog closed straight away still settles the promise.
    dialog->signalClosed.addOnce([answered] { answered.resolve(true); });
    showDialog(dialog, true);
    return answered.promise();
}

Promise<bool> MiniGameUI::showConfirm(const std::string& text, const std::shared_ptr<IconLabel>& priceTag,
                                      const std::string& title, const std::string& accept, const std::string& reject,
                                      double delay) {
    // The opposite of showAlert's answer: with nothing to show it on, a question nobody has seen
    // counts as refused and not as accepted.
    if (!root()) {
        log().warn("showConfirm: no display to show it on:", text);
        return Promise<bool>::rejectedWith(Err::CANCELLED);
    }
    auto dialog = requireTheme("showConfirm")->createDialogConfirm(priceTag);
    dialog->isModal = true;
    if (dialog->close)
        dialog->close->setVisible(false);
    dialog->message->setText(text);
    if (!title.empty()) {
        dialog->title->setText(title);
        dialog->title->setVisible(true);
    }
    if (!accept.empty() && dialog->accept)
        dialog->accept->setTextLabel(accept);
    if (!reject.empty() && dialog->reject)
        dialog->reject->setTextLabel(reject);
    dialog->resize(dialog->w(), dialog->h());
    // The delay is in seconds: 2 keeps the accept button disabled for 2000 ms. A negative delay
    // disables it too, with a timer of 0 ms. The button is held weakly, since the dialog may be
    // closed before the timer fires.
    if (delay != 0 && dialog->accept) {
        dialog->accept->setEnabled(false);
        std::weak_ptr<Button> weakAccept = dialog->accept;
        rt::Loop::current().setTimeout(std::max(0.0, delay * 1000), [weakAccept] {
            if (const auto button = weakAccept.lock())
                button->setEnabled(true);
        });
    }
    Deferred<bool> answered;
    std::weak_ptr<VMiniGameDialogConfirm> weak = dialog;
    std::weak_ptr<void> life = lifeToken();
    // Accepting hides the dialog through hideDialog, which does not mark it as closed by the user,
    // then answers true. The dialog is held weakly because it owns this function, and the answer
    // is given even when the UI has gone.
    dialog->confirmFn = [this, life, weak, answered](bool) {
        if (const auto d = weak.lock(); d && !life.expired())
            hideDialog(d, true);
        answered.resolve(true);
    };
    // Closing without accepting rejects with CANCELLED, so a chained step runs after a yes and is
    // passed over otherwise.
    dialog->signalClosed.addOnce([answered] { answered.reject(Err::CANCELLED); });
    showDialog(dialog, true);
    return answered.promise();
}

// Select choosers.

Promise<void> MiniGameUI::showSelectDialog(const std::shared_ptr<Select>& select) {
    // Offers the select's values as a list in a dialog of its own. The promise is fulfilled once
    // the pick has been applied; a rejected pick is swallowed at the end of the chain, so the
    // promise does not tell the caller whether anything was chosen.
    const auto styled = requireTheme("showSelectDialog");
    auto dialog = styled->createDialog<VMiniGameDialogSelect>();
    const auto buttonSettings = select->settings ? select->settings->buttonSettings : nullptr;
    const std::uint32_t rowHeight = std::uint32_t(std::max(0.0, double(styled->buttonSettings->h)));
    // Raised to 0 before the cast: a gap of -1 would otherwise turn into 4294967295 as a 32-bit
    // unsigned number.
    const std::uint32_t gap =
        select->settings ? std::uint32_t(std::max<std::int64_t>(0, select->settings->optionGap)) : 0;
    auto list = std::make_shared<InfiniteList>(
        [styled, select, buttonSettings]() -> std::shared_ptr<Container> {
            return styled->createSelectOption(*select, buttonSettings);
        },
        rowHeight, gap);
    const Value values = select->values();
    list->setItems(std::make_shared<const Value>(values));
    dialog->addList(list);
    styled->dialogAutoSize(*dialog);
    // Marks and centres the current value; the first match wins. With values "LD" and "SD" and
    // "SD" current, index 1 is chosen. A null value, or one missing from the list, selects nothing
    // here.
    if (!select->value().is_null() && values.is_array())
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values[i] == select->value()) {
                list->setSelectedIndex(std::int32_t(i));
                list->centerAt(std::int32_t(i));
                break;
            }
    showDialog(dialog, true);
    std::weak_ptr<void> life = lifeToken();
    // The dialog holds the pick's promise through its list: the answer holds the dialog weakly.
    std::weak_ptr<VMiniGameDialogSelect> weak = dialog;
    return dialog->listen(*select)
        .then([this, life, weak, select](const Value& picked) -> Promise<void> {
            const auto d = weak.lock();
            if (life.expired() || !d)
                return Promise<void>::resolvedWith();
            // The select changes once the dialog has been hidden, so listeners of signalChanged
            // that open a dialog or reboot do not meet this one still closing.
            return hideDialog(d, true).then([select, picked](const std::shared_ptr<VMiniGameDialog>&) {
                select->setValue(picked);
                select->signalChanged.dispatch();
            });
        })
        .otherwise([](const Reason&) {});
}

// The same choice as showSelectDialog, but in a callout aimed at the select, with rows as high as
// the select itself.
Promise<void> MiniGameUI::showSelectCallout(const std::shared_ptr<Select>& select) {
    const auto styled = requireTheme("showSelectCallout");
    auto callout = styled->createCallout();
    const auto buttonSettings = select->settings ? select->settings->buttonSettings : nullptr;
    const std::uint32_t gap =
        select->settings ? std::uint32_t(std::max<std::int64_t>(0, select->settings->optionGap)) : 0;
    auto list = std::make_shared<InfiniteList>(
        [styled, select, buttonSettings]() -> std::shared_ptr<Container> {
            return styled->createSelectOption(*select, buttonSettings);
        },
        std::uint32_t(std::max(0.0, select->h())), gap);
    const Value values = select->values();
    list->setItems(std::make_shared<const Value>(values));
    list->resize(500, 800);
    callout->addContent(list);
    callout->setTarget(select);
    if (!select->value().is_null() && values.is_array())
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values[i] == select->value()) {
                list->setSelectedIndex(std::int32_t(i));
                list->centerAt(std::int32_t(i));
                break;
            }
    Deferred<Value> pick;
    std::weak_ptr<InfiniteList> weakList = list;
    list->signalClick.add([pick, weakList, select] {
        const auto l = weakList.lock();
        const Value* picked = l ? l->selectedItem() : nullptr;
        // Checked against the values the select has now, which may have changed since the list was
        // filled. A pick that is no longer offered is ignored and leaves the promise waiting.
        const Value choices = select->values();
        if (picked && choices.is_array() && std::find(choices.begin(), choices.end(), *picked) != choices.end())
            pick.resolve(*picked);
    });
    const rt::SlotId removed = callout->signalRemoved.addOnce([pick] { pick.reject(Err::CANCELLED); });
    // The list is excluded from the next-tap test; without that, the tap on a row would count as
    // the tap that hides the callout and could cancel the pick.
    showCallout(callout, true, [weakList]() -> NextTap::Exclusions {
        if (const auto l = weakList.lock())
            return {NextTap::Exclusion::object(l)};
        return {};
    });
    std::weak_ptr<void> life = lifeToken();
    // The callout holds the pick through its list: the answer holds the callout weakly.
    std::weak_ptr<Callout> weakCallout = callout;
    return pick.promise()
        .then([this, life, weakCallout, select, removed](const Value& picked) {
            // Unlike in the dialog, the value is set first and the callout removed after. The
            // removal listener is taken off before that, since the pick is already answered.
            select->setValue(picked);
            select->signalChanged.dispatch();
            const auto c = weakCallout.lock();
            if (!c)
                return;
            c->signalRemoved.remove(removed);
            if (!life.expired())
                removeCallout(c);
        })
        .otherwise([](const Reason&) {});
}

// Callouts.

Promise<bool> MiniGameUI::showCallout(const std::shared_ptr<Callout>& callout, bool hideOnNextTap,
                                      std::function<NextTap::Exclusions()> exclude, bool disposeOnHide) {
    if (!callout)
        throw std::logic_error("showCallout: no callout");
    // A callout with a parent is taken as already placed and is not moved to the callout layer, so
    // showing it twice does not add it twice.
    if (!callout->parent()) {
        const auto layers = root();
        if (!layers)
            throw std::logic_error("showCallout: the display has no root yet");
        layers->layerCallouts->addChild(callout);
    }
    // Keyed by the raw pointer, with a fresh entry on the first showing. removeCallout erases the
    // entry, so a new callout at the same address does not inherit old state.
    CalloutState& state = callouts_[callout.get()];
    std::weak_ptr<Callout> weak = callout;
    // A callout whose follow() is set gets no resize listener; another one is positioned again
    // when the scene is resized. The slot test keeps repeated showings at one listener.
    if (!callout->follow() && !state.resize)
        state.resize = followResize([weak](double, double) {
            if (const auto c = weak.lock())
                c->position();
        });
    // exclude and disposeOnHide matter in this branch alone: without hideOnNextTap the caller has
    // to remove the callout. A second showing first disposes the earlier NextTap and drops the
    // earlier back entry, so that old handlers do not pile up beside the new ones.
    if (hideOnNextTap) {
        if (state.nextTap)
            state.nextTap->dispose();
        state.nextTap = exclude ? std::make_shared<NextTap>(std::move(exclude)) : std::make_shared<NextTap>();
        callout->nextTap = state.nextTap;
        std::weak_ptr<void> life = lifeToken();
        const auto remove = [this, life, weak, disposeOnHide] {
            if (const auto c = weak.lock(); c && !life.expired())
                removeCallout(c, disposeOnHide);
        };
        if (state.back)
            back->remove(state.back);
        state.back = BackHandlerStack::handler(remove);
        back->add(state.back);
        state.nextTap->promise().then([remove](bool) { remove(); });
    }
    return Promise<bool>::delayTween(callout->show(-1));
}

Promise<bool> MiniGameUI::removeCallout(const std::shared_ptr<Callout>& callout, bool dispose) {
    if (!callout || !callout->parent())
        return Promise<bool>::resolvedWith(true);
    // The tap and back handlers go at once, while the resize listener lives on until the hide
    // animation is over, so the callout keeps its place if the screen changes meanwhile. The entry
    // itself is erased now, so its slot has to be carried over in this variable.
    rt::SlotId resize = 0;
    if (const auto found = callouts_.find(callout.get()); found != callouts_.end()) {
        if (found->second.nextTap)
            found->second.nextTap->dispose();
        if (found->second.back)
            back->remove(found->second.back);
        resize = found->second.resize;
        callouts_.erase(found);
    }
    callout->nextTap = nullptr;
    std::weak_ptr<void> life = lifeToken();
    // The callback holds the callout strongly, which keeps it alive through the animation.
    // stopFollowing needs the UI and is skipped without it; the removal and signalRemoved still
    // take place, so listeners waiting on the signal are answered.
    return Promise<bool>::delayTween(callout->hide(-1)).then([this, life, callout, dispose, resize](bool) mutable {
        if (!life.expired())
            stopFollowing(resize);
        callout->removeFromParent(dispose);
        callout->signalRemoved.dispatch();
        return true;
    });
}

// Raw messages and errors.

std::shared_ptr<VMiniGameDialogMessage> MiniGameUI::showRawMessage(const std::string& text, const std::string& title) {
    // A raw message stands outside the dialog stack: it has no back-key entry, and several can be
    // open at once, each with its own entry in rawMessages_.
    const auto styled = requireTheme("showRawMessage");
    const auto layers = root();
    if (!layers)
        throw std::logic_error("showRawMessage: the display has no root yet");
    auto dialog = styled->createDialogMessage();
    dialog->classNames.push_back("small");
    if (title.empty()) {
        dialog->title->setVisible(false);
    } else {
        dialog->title->setText(title);
        dialog->title->setVisible(true);
    }
    dialog->message->setText(text);
    styled->dialogAutoSize(*dialog);

    auto raw = std::make_unique<RawMessage>();
    // Serves as an identity for finding the entry in rawMessages_. The click handler compares it
    // and does not dereference it, since the entry may have gone by then.
    RawMessage* held = raw.get();
    raw->dialog = dialog;
    std::weak_ptr<void> life = lifeToken();
    if (dialog->close)
        dialog->close->click = [this, life, held] {
            if (life.expired())
                return;
            const auto found = std::find_if(rawMessages_.begin(), rawMessages_.end(),
                                            [held](const auto& r) { return r.get() == held; });
            if (found == rawMessages_.end())
                return;
            // Taken off the list first: the signal's listeners may show another.
            std::unique_ptr<RawMessage> closing = std::move(*found);
            rawMessages_.erase(found);
            // closing owns the entry until the function returns, so the dialog survives its own
            // signal and removal while its click handler is still running.
            stopFollowing(closing->resize);
            closing->messageTouch.dispose();
            closing->dialog->signalClosed.dispatch();
            closing->dialog->removeFromParent(true);
        };
    dialog->message->setTouchable(true);
    raw->messageTouch.listen(dialog->message);
    raw->messageTouch.click = [this, life, text] {
        if (life.expired())
            return;
        // mask works in place, and the captured text is constant in here, hence the copy. The
        // clipboard gets the masked text.
        std::string copy = text;
        SecretFilter::mask(copy);
        rt::Clipboard::shared()->setText(copy);
        if (const auto& device = game->external()->device())
            device->showBanner("Error trace copied to clipboard");
    };
    std::weak_ptr<VMiniGameDialogMessage> weak = dialog;
    // Halves with a shift after cutting the fraction off: a width of 1000 and a dialog of 401 give
    // 599 >> 1 = 299. A dialog wider than the screen gets a negative position and overhangs on
    // both sides.
    const auto centre = [weak](double w, double h) {
        if (const auto d = weak.lock())
            d->setPosition(std::int64_t(w - d->w()) >> 1, std::int64_t(h - d->h()) >> 1);
    };
    centre(width(), height());
    raw->resize = followResize(centre);
    layers->addChild(dialog);
    rawMessages_.push_back(std::move(raw));
    return dialog;
}

std::shared_ptr<VMiniGameDialogMessage> MiniGameUI::showErrorMessage(const Reason& error, const std::string& text) {
    const std::string title = game->lang.st("Error", "lib.error.title");
    const std::string message = (text.empty() ? std::string() : text + ": ") + formatError(error);
    return showRawMessage(message, title);
}

Promise<bool> MiniGameUI::showError(const Reason& error, const std::string& text) {
    if (!root()) {
        log().warn("showError: no display to show it on:", error.toString());
        return Promise<bool>::resolvedWith(true);
    }
    const auto dialog = showErrorMessage(error, text);
    Deferred<bool> closed;
    dialog->signalClosed.addOnce([closed] { closed.resolve(true); });
    return closed.promise();
}

// Goes through showAlert, so it sits in the dialog stack and is modal, where showError uses a raw
// message. The two texts are parted by a line break instead of a colon.
void MiniGameUI::showWarning(const Reason& error, const std::string& text, const std::string& title) {
    const std::string heading = title.empty() ? game->lang.st("Error", "lib.error.title") : title;
    showAlert((text.empty() ? std::string() : text + "\n") + formatError(error), heading);
}

// Toasts.

void MiniGameUI::showNotification(const std::string& text, const std::shared_ptr<rt::DisplayObject>& icon) {
    // The toast is built now but played in turn: the promise chain starts a toast after the one
    // before has ended. A toast that finds the UI gone or disposed is passed over, and the chain
    // goes on.
    std::shared_ptr<rt::DisplayObject> toast = requireTheme("showNotification")->createNotification(text, icon);
    std::weak_ptr<void> life = lifeToken();
    _notificationsPromise = _notificationsPromise.then([this, life, toast]() -> Promise<void> {
        if (life.expired() || disposed_)
            return Promise<void>::resolvedWith();
        return playNotification(toast);
    });
}

Promise<void> MiniGameUI::playNotification(const std::shared_ptr<rt::DisplayObject>& toast) {
    const auto layers = root();
    if (!layers)
        return Promise<void>::resolvedWith();
    Container::setWidth(*toast, width());
    toast->setPosition(0, 0);
    toast->setAlpha(0);
    layers->layerModal->addChild(toast);
    auto& juggler = rt::Loop::current().juggler();
    juggler.to(toast, 0.3, rt::TweenVars{{"alpha", 1}}.ease(rt::ease::easeOutCubic));
    Deferred<void> done;
    // The fade in takes 0.3 seconds and this fade out starts after 1.3, so the toast is fully
    // visible for about 1 second and gone after 1.3 + 0.3 = 1.6.
    auto out = rt::Tween::to(toast, 0.3, rt::TweenVars{{"alpha", 0}}.ease(rt::ease::easeOutCubic).delay(1.3));
    out->onComplete = [toast, done] {
        toast->removeFromParent(true);
        done.resolve();
    };
    juggler.add(out);
    return done.promise();
}

// Pop-ups and rating.

Promise<void> MiniGameUI::showPendingPopups() {
    // Copied first, the member's pop-ups before the configuration's, because the chain runs on
    // after this function has returned and the sources may change meanwhile.
    std::vector<Value> pending;
    if (game->member)
        for (const Value& popup : game->member->me()->popups)
            pending.push_back(popup);
    if (const auto found = game->config.find("popups"); found != game->config.end() && found->is_array())
        for (const Value& popup : *found)
            pending.push_back(popup);
    Promise<void> chain = Promise<void>::resolvedWith();
    std::weak_ptr<void> life = lifeToken();
    for (const Value& popup : pending)
        chain = chain.then([this, life, popup]() -> Promise<void> {
            if (life.expired())
                return Promise<void>::resolvedWith();
            // Both outcomes end as fulfilled, so a pop-up that fails does not keep the later ones
            // from showing.
            return showPopup(popup).then([](bool) {}, [](const Reason&) {});
        });
    return chain;
}

// Counts a view in the member data and then shows either a web view or a dialog. A pop-up without
// an id, already seen often enough or refused answers true, as a hidden dialog does, so the chain
// in showPendingPopups moves on.
Promise<bool> MiniGameUI::showPopup(const Value& options) {
    log().info("showPopup:", options.dump());
    const std::string id = textAt(options, "id");
    if (id.empty()) {
        log().error("showPopup: no id");
        return Promise<bool>::resolvedWith(true);
    }
    if (!game->member) {
        log().error("showPopup: no member to count it");
        return Promise<bool>::resolvedWith(true);
    }
    Value& data = game->member->getMemberData();
    if (!data.is_object())
        data = Value::object();
    Value& viewed = data["popupsViewed"];
    if (!viewed.is_object())
        viewed = Value::object();
    if (!viewed.contains(id) || !viewed[id].is_number())
        viewed[id] = 0;
    const double count = viewed[id].get<double>();
    // views caps the showings: with 2, counts 0 and 1 show the pop-up and 2 refuses it. Left out,
    // zero or negative, the limit is 0 and there is no cap.
    const int limit = sizeAt(options, "views", 0);
    if (limit != 0 && count >= limit) {
        log().info("showPopup: already seen");
        return Promise<bool>::resolvedWith(true);
    }
    // Counted before it shows, so that a pop-up that fails or takes the app down is not shown again.
    viewed[id] = count + 1;
    saveMember();

    const std::string url = textAt(options, "url");
    if (textAt(options, "type") == "webview") {
        // A web view's address has to pass the configuration's check before the device opens it;
        // the view has been counted by then.
        if (!ConfigAPIApp::isAllowedRemoteUrl(url)) {
            log().warn("showPopup: refused the web view's address");
            return Promise<bool>::resolvedWith(true);
        }
        const auto& device = game->external()->device();
        if (!device)
            return Promise<bool>::resolvedWith(true);
        return device->showWebView(url, sizeAt(options, "width", 0), sizeAt(options, "height", 0));
    }
    const auto styled = requireTheme("showPopup");
    auto dialog = styled->createDialogPopup();
    const std::string title = textAt(options, "title");
    if (title.empty()) {
        dialog->title->setVisible(false);
    } else {
        dialog->title->setText(title);
    }
    dialog->message->setText(textAt(options, "message"));
    // Without a label there is no button, and the url is then unused in the dialog. The click
    // holds the game and not the UI, so the game must outlive the dialog.
    if (const std::string label = textAt(options, "button"); !label.empty()) {
        auto button = styled->createButtonMain(label);
        button->setW(sizeAt(options, "buttonWidth", 200));
        if (!url.empty()) {
            MiniGame* owner = game;
            button->click = [owner, url] { owner->goUrl(url); };
        }
        dialog->addButton(button);
    }
    dialog->resize(sizeAt(options, "width", 400), sizeAt(options, "height", 300));
    Deferred<bool> over;
    dialog->signalHide.addOnce([over] { over.resolve(true); });
    showDialog(dialog, true);
    return over.promise();
}

Promise<Value> MiniGameUI::showRating(bool force) {
    const auto& rating = game->external()->rating();
    // force passes over canRate but not over a missing rating service. A prompt that was not shown
    // gives false, a shown one gives the player's choice as text.
    if (!rating || !(force || rating->canRate()))
        return Promise<Value>::resolvedWith(Value(false));
    const Lang& lang = game->lang;
    return rating
        ->show(lang.t("lib.rating.title"), lang.t("lib.rating.text"), lang.t("lib.rating.rate"),
               lang.t("lib.rating.later"), lang.t("lib.rating.never"))
        .then([](const std::string& choice) { return Value(choice); });
}

// Network blink.

void MiniGameUI::showNetworkError() {
    // A display that is set means a blink is still running, and further errors during it add
    // nothing. The tween's end resets it, which allows the next one.
    if (_networkDisplay) {
        log().debug("showPendingNetwork: already playing");
        return;
    }
    const auto layers = root();
    const auto styled = theme();
    if (!layers || !styled)
        return;
    _networkDisplay = styled->createNetworkDisplay();
    _networkDisplay->centerPivot();
    layers->layerModal->addChild(_networkDisplay);
    _networkDisplay->position(width(), height());
    std::weak_ptr<VMiniGameNetworkDisplay> weak = _networkDisplay;
    networkResize_ = followResize([weak](double w, double h) {
        if (const auto d = weak.lock())
            d->position(unsigned(w), unsigned(h));
    });
    _networkDisplay->setAlpha(0);
    auto blink =
        rt::Tween::to(_networkDisplay, 0.7, rt::TweenVars{{"alpha", 1}}.ease(rt::ease::easeOut).repeat(3).yoyo(true));
    std::weak_ptr<void> life = lifeToken();
    // The removal comes before the life test, because the display has to leave the screen even
    // when the UI has gone; the slot and the member belong to the UI and are left alone then.
    blink->onComplete = [this, life, weak] {
        if (const auto d = weak.lock())
            d->removeFromParent(true);
        if (life.expired())
            return;
        stopFollowing(networkResize_);
        _networkDisplay.reset();
    };
    rt::Loop::current().juggler().add(blink);
}

// Loading modal.

void MiniGameUI::showLoadingModal() {
    const auto layers = root();
    if (!layers)
        return;
    if (!_loadingModal) {
        const auto styled = theme();
        if (!styled)
            return;
        _loadingModal = styled->createLoadingModal();
        _loadingModal->hide();
        layers->layerModal->addChild(_loadingModal);
    }
    // Already showing: going on would add a second resize listener and lose the slot of the first.
    if (_loadingModal->visible())
        return;
    _loadingModal->resize(width(), height());
    std::weak_ptr<VMiniGameLoading> weak = _loadingModal;
    loadingResize_ = followResize([weak](double w, double h) {
        if (const auto m = weak.lock())
            m->resize(w, h);
    });
    _loadingModal->show();
}

void MiniGameUI::showLoadingModalDelayed(double seconds) {
    std::weak_ptr<void> life = lifeToken();
    // The timer's id is known after setTimeout returns, yet the callback needs it to take itself
    // off the list; the shared cell carries it there.
    auto id = std::make_shared<rt::TimerId>(0);
    *id = rt::Loop::current().setTimeout(std::max(0.0, seconds * 1000), [this, life, id] {
        if (life.expired() || disposed_)
            return;
        std::erase(loadingTimers_, *id);
        showLoadingModal();
    });
    loadingTimers_.push_back(*id);
}

void MiniGameUI::hideLoadingModal() {
    // Cancels the delayed requests too, so work that ends within the delay shows no modal at all:
    // a request for 0.5 seconds that is hidden after 0.2 leaves nothing behind.
    for (const rt::TimerId id : loadingTimers_)
        rt::Loop::current().clearTimer(id);
    loadingTimers_.clear();
    if (!_loadingModal || !_loadingModal->visible())
        return;
    stopFollowing(loadingResize_);
    _loadingModal->hide();
}

// Splash.

std::string MiniGameUI::splashLabel() const {
    std::string label = "Version: " + StringUtils::numberToText(game->build);
    if (!game->buildHash.empty())
        label += " (" + game->buildHash + ")";
    return label;
}

void MiniGameUI::showSplash(const std::optional<std::string>& text) {
    log().info("showSplash:", text.value_or(""));
    if (!_splash) {
        const auto styled = theme();
        if (!styled) {
            log().error("showSplash: no shell theme");
            return;
        }
        _splash = styled->createSplashScreen();
    }
    // Showing cancels a hide that is still waiting, which would otherwise take the new splash away
    // moments later.
    if (splashHideTimer_)
        rt::Loop::current().clearTimer(splashHideTimer_);
    splashHideTimer_ = 0;
    splashHidePending_ = false;
    _splash->showLabel(splashLabel());
    const auto& device = game->external()->device();
    // The splash sits on the native stage, so it takes its size from the device or the stage and
    // follows signalResizedStage, not the scene size used by the views on the layers. Without a
    // device and a stage the size is 0.
    const double pixelsW = device ? device->getWidth() : (game->stage ? game->stage->stageWidth() : 0);
    const double pixelsH = device ? device->getHeight() : (game->stage ? game->stage->stageHeight() : 0);
    _splash->resize(pixelsW, pixelsH);
    // Shown again while still on the stage, the splash keeps its place and its listener, and its
    // size and contents are renewed.
    if (!_splash->parent() && game->stage) {
        if (game->scene && !splashResize_) {
            std::weak_ptr<VMiniGameSplashScreen> weak = _splash;
            splashResize_ = game->scene->signalResizedStage.add([weak](double w, double h) {
                if (const auto splash = weak.lock())
                    splash->resize(w, h);
            });
        }
        game->stage->addChild(_splash);
    }
    if (text)
        _splash->showText(*text);
    else
        _splash->showLoading();
}

void MiniGameUI::progressSplash(double progress) {
    if (_splash)
        _splash->showProgress(progress);
}

void MiniGameUI::hideSplash(bool now) {
    log().info("hideSplash");
    // Ignored while a hide is waiting or when there is no splash on the stage. The flag is raised
    // before the timer starts, so repeated calls do not stack up timers.
    if (splashHidePending_ || !_splash || !_splash->parent()) {
        log().warn("hideSplash: didn't hide");
        return;
    }
    splashHidePending_ = true;
    if (now) {
        removeSplash();
        return;
    }
    std::weak_ptr<void> life = lifeToken();
    splashHideTimer_ = rt::Loop::current().setTimeout(SPLASH_HIDE_DELAY_MS, [this, life] {
        if (!life.expired())
            removeSplash();
    });
}

void MiniGameUI::removeSplash() {
    splashHideTimer_ = 0;
    // The pending flag is cleared on failure as well; left up, it would make hideSplash return at
    // once until the next showSplash. The splash object is kept for reuse and not disposed.
    try {
        if (splashResize_ && game->scene)
            game->scene->signalResizedStage.remove(splashResize_);
        splashResize_ = 0;
        if (_splash)
            _splash->removeFromParent();
        splashHidePending_ = false;
        log().info("hideSplash: complete");
    } catch (...) {
        splashHidePending_ = false;
        log().error("hideSplash: failed", Log::uncaughtText(std::current_exception()));
    }
}

// Simple background.

void MiniGameUI::showSimpleBackground() {
    const auto layers = root();
    if (!layers)
        return;
    // Built on the first call, or again after hideSimpleBackground, which drops it instead of
    // keeping it as hideLoadingModal keeps the modal.
    if (!_simpleBackground) {
        const auto styled = theme();
        if (!styled)
            return;
        _simpleBackground = styled->createSimpleBackground();
        _simpleBackground->setVisible(false);
        layers->layerViews->addChild(_simpleBackground);
    }
    if (_simpleBackground->visible())
        return;
    _simpleBackground->resize(width(), height());
    std::weak_ptr<VMiniGameHomeScreen> weak = _simpleBackground;
    backgroundResize_ = followResize([weak](double w, double h) {
        if (const auto b = weak.lock())
            b->resize(w, h);
    });
    _simpleBackground->setVisible(true);
}

void MiniGameUI::hideSimpleBackground() {
    stopFollowing(backgroundResize_);
    if (!_simpleBackground)
        return;
    _simpleBackground->removeFromParent(true);
    _simpleBackground.reset();
}

// The account-link choice.

Promise<void> MiniGameUI::showLinkDialog(const LinkDialog& choice) {
    if (!root()) {
        log().warn("showLinkDialog: no display to show it on");
        return Promise<void>::rejectedWith(Err::CANCELLED);
    }
    auto dialog = requireTheme("showLinkDialog")->createLinkDialog();
    dialog->setup(choice);
    Deferred<void> result;
    // Passes the dialog's promise through unchanged and settles this function's result from it, so
    // the dialog and the caller both learn how the chosen action ended.
    const auto forward = [result](const Promise<void>& chosen) {
        chosen.then([result] { result.resolve(); }, [result](const Reason& reason) { result.reject(reason); });
        return chosen;
    };
    const auto load = choice.loadFn;
    // A choice without a load function counts as done at once; the same holds for overwrite below.
    dialog->loadFn = [forward, load]() { return forward(load ? load() : Promise<void>::resolvedWith()); };
    const auto overwrite = choice.overwriteFn;
    dialog->overwriteFn = [forward, overwrite]() {
        return forward(overwrite ? overwrite() : Promise<void>::resolvedWith());
    };
    dialog->signalClosed.addOnce([result] { result.reject(Err::CANCELLED); });
    showDialog(dialog, true);
    return result.promise();
}

// The options dialog.

bool MiniGameUI::soundEnabled(bool music) const {
    if (!game->sounds)
        return false;
    return music ? game->sounds->bgEnabled() : game->sounds->fxEnabled();
}

void MiniGameUI::setSoundEnabled(bool music, bool on) {
    if (!game->sounds)
        return;
    if (music)
        game->sounds->setBgEnabled(on);
    else
        game->sounds->setFxEnabled(on);
}

std::optional<std::string> MiniGameUI::assetsDefinition() const {
    if (game->assets)
        return game->assets->definition();
    return game->testing.assetsDefinition();
}

std::shared_ptr<VMiniGameOptionsGroup>& MiniGameUI::groupOf(VMiniGameOptionsDialog& dialog,
                                                            std::shared_ptr<VMiniGameOptionsGroup>& slot) {
    // Groups made here come into being with their first option, so sections that add nothing leave
    // no empty group. Sound, push and messaging share settingsGroup in this way: slot refers to
    // the dialog's own field, and the first of them fills it.
    if (!slot) {
        slot = requireTheme("groupOf")->createOptionsGroup();
        dialog.addGroup(slot);
    }
    return slot;
}

std::shared_ptr<VMiniGameOptionsDialog> MiniGameUI::createOptions(bool all) {
    auto dialog = requireTheme("createOptions")->createOptionsDialog();
    // Gives a dialog without sections, which the caller can fill with the add methods it wants.
    if (!all)
        return dialog;
    // The order of these calls is the order in which new groups are added. The save, language,
    // push and messaging sections check their own conditions and add nothing when these are unmet.
    addSaveOptions(*dialog, game->options.loginServiceGameCenterEnabled, game->options.loginServiceFacebookEnabled);
    addLangOptions(*dialog);
    addSoundOptions(*dialog);
    addPushOptions(*dialog);
    addMessagingOptions(*dialog);
    addSupportOptions(*dialog);
    addLegalOptions(*dialog);
    if (game->isTestingAllowed()) {
        addTestingOptions(*dialog);
        addResetOptions(*dialog);
    }
    return dialog;
}

MiniGameUI::DialogPromise MiniGameUI::showOptions(bool all) {
    return showDialog(createOptions(all), true);
}

void MiniGameUI::addSaveOptions(VMiniGameOptionsDialog& dialog, bool gamecenter, bool facebook) {
    const auto styled = requireTheme("addSaveOptions");
    const auto& external = *game->external();
    std::vector<std::shared_ptr<Container>> toggles;
    std::weak_ptr<void> life = lifeToken();
    // A toggle flips before its click runs; a link that fails flips it back.
    const auto linking = [this, life](const std::shared_ptr<ButtonToggle>& toggle,
                                      std::function<Promise<void>(MiniGameAuthentificator&, bool)> link) {
        std::weak_ptr<ButtonToggle> weak = toggle;
        toggle->click = [this, life, weak, link]() -> Promise<void> {
            const auto t = weak.lock();
            if (!t || life.expired())
                return Promise<void>::resolvedWith();
            // The wanted state is read once, at the click, because the toggle may have changed
            // again by the time the link fails. Turned on, on is true, and a failure sets the
            // toggle back to false.
            const bool on = t->selected();
            const auto auth = game->server ? game->server->authentificator : nullptr;
            // With no authentificator the link is refused like other failures, so the error is
            // handled and the toggle goes back by the same path.
            Promise<void> linked = auth ? link(*auth, on) : Promise<void>::rejectedWith(Err::UNKNOWN_ERROR);
            return linked.otherwise([this, life, weak, on](const Reason& error) {
                if (life.expired())
                    return;
                handleError(error);
                if (const auto back = weak.lock())
                    back->setSelected(!on);
            });
        };
    };
    // Offered when the caller asks for it and the platform has the service available. The starting
    // state comes from the service's connection; Facebook's below comes from the member's
    // facebookId instead.
    if (const auto& service = external.gamecenter(); gamecenter && service && service->isAvailable()) {
        auto toggle = styled->createOptionsLinkButtonToggle(service->type.value_or("gamecenter"));
        toggle->setSelected(service->isConnected());
        linking(toggle, [](MiniGameAuthentificator& auth, bool on) {
            return on ? auth.linkGamecenter(true) : auth.unlinkGamecenter();
        });
        toggles.push_back(toggle);
    }
    if (const auto& service = external.facebook();
        facebook && service && service->isAvailable() && !game->options.loginInFacebook) {
        auto toggle = styled->createOptionsLinkButtonToggle("facebook");
        toggle->setSelected(game->member && game->member->me()->facebookId.has_value());
        linking(toggle, [](MiniGameAuthentificator& auth, bool on) {
            return on ? auth.linkFacebook(true) : auth.unlinkFacebook();
        });
        toggles.push_back(toggle);
    }
    if (toggles.empty())
        return;
    groupOf(dialog, dialog.saveGroup)->addOptions(toggles);
}

void MiniGameUI::addLangOptions(VMiniGameOptionsDialog& dialog) {
    const auto& languages = game->options.languages;
    if (languages.size() <= 1 || !game->member)
        return;
    const Lang& lang = game->lang;
    const auto textOf = [&lang](const std::string& code) {
        return lang.t("lib.languages." + StringUtils::toLowerCase(code));
    };
    // Sorted by the translated name in lower case, with the code carried along: for en named
    // "English" and de named "Deutsch" the list becomes de, en. Equal names keep the order of
    // options.languages.
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& code : languages)
        entries.emplace_back(StringUtils::toLowerCase(textOf(code)), code);
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Value values = Value::array();
    for (const auto& entry : entries)
        values.push_back(entry.second);

    auto select = requireTheme("addLangOptions")->createSelect();
    // Held instead of this, as the formatting needs the game's texts and not the UI; the game has
    // to outlive the select.
    MiniGame* owner = game;
    select->setFormatText([owner](const Value& code) {
        return code.is_string() ? owner->lang.t("lib.languages." + StringUtils::toLowerCase(code.get<std::string>()))
                                : std::string();
    });
    select->setValues(values);
    const auto& me = game->member->me();
    select->setValue(me->language ? Value(*me->language) : Value(nullptr));
    std::weak_ptr<Select> weak = select;
    std::weak_ptr<void> life = lifeToken();
    // Only the first choice counts: it reboots into the language, or keeps the current one.
    select->signalChanged.addOnce([this, life, weak] {
        const auto s = weak.lock();
        if (!s || life.expired() || !s->value().is_string())
            return;
        const std::string code = s->value().get<std::string>();
        const auto& member = game->member->me();
        if (member->language && *member->language == code)
            return;
        // Written to the live member and to the saved data, so both agree. The reboot waits for
        // saveMember, as a restart during the save could still read the old language.
        member->language = code;
        game->member->getMemberData()["language"] = code;
        saveMember().then([this, life] {
            if (!life.expired() && game->booter)
                game->booter->reboot();
        });
    });
    groupOf(dialog, dialog.profileGroup)->addRow(select);
}

void MiniGameUI::addSoundOptions(VMiniGameOptionsDialog& dialog, bool effects, bool music) {
    const auto styled = requireTheme("addSoundOptions");
    std::vector<std::shared_ptr<Container>> row;
    std::weak_ptr<void> life = lifeToken();
    // Captures by reference, which holds because it is called within this function; the click
    // handler inside copies what it needs.
    const auto toggleFor = [&](bool isMusic, const char* key) {
        auto toggle = styled->createButtonToggle(game->lang.t(key));
        toggle->setSelected(soundEnabled(isMusic));
        toggle->click = [this, life, isMusic] {
            if (life.expired())
                return;
            setSoundEnabled(isMusic, !soundEnabled(isMusic));
            saveMember();
        };
        row.push_back(toggle);
    };
    if (effects)
        toggleFor(false, "lib.options.sound.fx");
    if (music)
        toggleFor(true, "lib.options.sound.bg");
    if (!row.empty())
        groupOf(dialog, dialog.settingsGroup)->addOptions(row);
}

void MiniGameUI::addPushOptions(VMiniGameOptionsDialog& dialog) {
    const auto& service = game->external()->push();
    if (!service || !service->isAvailable() || !service->canBeDisabledInApp() || !game->push)
        return;
    auto toggle =
        requireTheme("addPushOptions")
            ->createButtonToggle(game->lang.t("lib.options.push.disabled"), game->lang.t("lib.options.push.enabled"));
    toggle->setSelected(game->push->enabled());
    const auto push = game->push;
    toggle->click = [push] { push->setEnabled(!push->enabled()); };
    groupOf(dialog, dialog.settingsGroup)->addOptions({toggle});
}

void MiniGameUI::addMessagingOptions(VMiniGameOptionsDialog& dialog) {
    if (!game->options.messagesEnabled || !game->member)
        return;
    auto select = requireTheme("addMessagingOptions")->createSelect();
    MiniGame* owner = game;
    select->setFormatText([owner](const Value& choice) {
        return choice.is_string() ? owner->lang.t("lib.options.messages." + choice.get<std::string>()) : std::string();
    });
    select->setValues(Value::array({"guild", "all"}));
    const Value& data = game->member->getMemberData();
    const auto found = data.is_object() ? data.find("messagesAllowed") : data.end();
    // A missing entry, or one that is not a boolean, reads as "guild".
    const bool allowed = data.is_object() && found != data.end() && found->is_boolean() && found->get<bool>();
    select->setValue(allowed ? "all" : "guild");
    std::weak_ptr<Select> weak = select;
    std::weak_ptr<void> life = lifeToken();
    // The first change is the one handled. It is compared with the state from when the dialog was
    // built, so picking the setting already in force saves nothing.
    select->signalChanged.addOnce([this, life, weak, allowed] {
        const auto s = weak.lock();
        if (!s || life.expired())
            return;
        const bool all = s->value() == Value("all");
        if (all == allowed)
            return;
        game->member->me()->messagesAllowed = all;
        game->member->getMemberData()["messagesAllowed"] = all;
        saveMember();
    });
    groupOf(dialog, dialog.settingsGroup)->addOptions({select});
}

void MiniGameUI::addSupportOptions(VMiniGameOptionsDialog& dialog, bool support, bool fanPage, bool forum) {
    const auto styled = requireTheme("addSupportOptions");
    dialog.supportGroup = styled->createOptionsGroup();
    dialog.addGroup(dialog.supportGroup);
    MiniGame* owner = game;
    const auto configured = [owner](const char* key) { return textAt(owner->config, key); };
    std::vector<std::shared_ptr<Container>> row;
    if (support) {
        auto button = styled->createOptionsButton(game->lang.t("lib.general.support"));
        button->click = [owner] { owner->goSupport(); };
        row.push_back(button);
    }
    if (const std::string page = configured("fbPageUrl"); fanPage && !page.empty()) {
        auto button = styled->createOptionsButton(game->lang.t("lib.fb.fanpage"));
        button->click = [owner, page] { owner->goUrl(page); };
        row.push_back(button);
    }
    if (forum && !configured("forumUrl").empty()) {
        auto button = styled->createOptionsButton(game->lang.t("lib.general.forum"));
        button->click = [owner] { owner->goForum(); };
        row.push_back(button);
    }
    if (!row.empty())
        dialog.supportGroup->addOptions(row);
}

void MiniGameUI::addLegalOptions(VMiniGameOptionsDialog& dialog) {
    const auto styled = requireTheme("addLegalOptions");
    MiniGame* owner = game;
    // A missing or empty entry falls back to the built-in page. The address is fixed when the
    // dialog is built, since the clicks capture the result and do not read the configuration
    // again.
    const auto page = [owner](const char* key, const char* fallback) {
        const std::string url = textAt(owner->config, key);
        return url.empty() ? std::string(fallback) : url;
    };
    auto terms = styled->createOptionsButton(game->lang.t("lib.privacy.tou.button"));
    terms->click = [owner, url = page("tosUrl", DEFAULT_TERMS_URL)] { owner->goUrl(url); };
    auto privacy = styled->createOptionsButton(game->lang.t("lib.privacy.pp.button"));
    privacy->click = [owner, url = page("ppUrl", DEFAULT_PRIVACY_URL)] { owner->goUrl(url); };
    groupOf(dialog, dialog.legalGroup)->addOptions({terms, privacy});
}

Promise<void> MiniGameUI::testOffer(Promise<bool> ready, std::function<Promise<bool>()> show, const std::string& what,
                                    std::function<bool()> alive) {
    // Waits for ready, then shows the offer, or an alert when nothing is available. A rejection on
    // the way, from loading or from showing, ends in the one warning below. alive is asked again
    // at each stage, because loading can outlast the UI.
    return ready
        .then([this, alive, show, what](bool isReady) -> Promise<void> {
            if (!alive())
                return Promise<void>::resolvedWith();
            if (isReady)
                return show().then([](bool) {});
            showAlert("No " + what + " available");
            return Promise<void>::resolvedWith();
        })
        .otherwise([this, alive, what](const Reason& error) {
            if (alive())
                showWarning(error, "Error with " + what);
        });
}

void MiniGameUI::addTestingOptions(VMiniGameOptionsDialog& dialog) {
    const auto styled = requireTheme("addTestingOptions");
    auto& group = *groupOf(dialog, dialog.testingGroup);
    std::weak_ptr<void> life = lifeToken();
    // shared_from_this needs the dialog to be owned by a shared pointer already, so this cannot be
    // called from the dialog's constructor. The rows hold the dialog weakly, since they are part
    // of it.
    std::weak_ptr<VMiniGameOptionsDialog> weakDialog =
        std::static_pointer_cast<VMiniGameOptionsDialog>(dialog.shared_from_this());
    const auto row = [&](const char* label, Button::ClickHandler click) {
        group.addOption(styled->createOptionsButton(std::string(label)), std::move(click));
    };
    const auto alive = [this, life] { return !life.expired() && !disposed_; };

    row("Show Log", [this, alive, weakDialog] {
        if (!alive())
            return;
        const auto d = weakDialog.lock();
        const auto hidden = d ? hideDialog(d, true) : DialogPromise::resolvedWith(nullptr);
        hidden.then([this, alive](const std::shared_ptr<VMiniGameDialog>&) {
            if (alive())
                showLog();
        });
    });
    row("Toggle FPS", [this, alive] {
        if (alive() && game->scene)
            game->scene->setShowStats(!game->scene->showStats);
    });
    row("Test rating", [this, alive, weakDialog] {
        if (!alive())
            return;
        if (const auto d = weakDialog.lock())
            hideDialog(d, true);
        // Yes forces the prompt past canRate, and a cancelled question asks for it with canRate in
        // force. Both roads end in the alert, which reports false when no prompt was shown.
        showConfirm("Ignore cooldowns?")
            .then([this](bool) { return showRating(true); }, [this](const Reason&) { return showRating(false); })
            .then([this, alive](const Value& choice) {
                if (alive())
                    showAlert("Choice: " + StringUtils::valueToText(choice));
            });
    });
    row("Test Interstitial", [this, alive]() -> Promise<void> {
        const auto ads = alive() ? game->external()->ads() : nullptr;
        if (!ads)
            return Promise<void>::resolvedWith();
        ads->testing = true;
        return testOffer(
            ads->getAd(), [ads] { return ads->showAd(); }, "ads", alive);
    });
    row("Test Video", [this, alive]() -> Promise<void> {
        const auto videos = alive() ? game->external()->videos() : nullptr;
        if (!videos)
            return Promise<void>::resolvedWith();
        const std::string memberId = game->member ? game->member->me()->memberId.value_or("") : "";
        return testOffer(
            videos->getVideos(game->serverId(), memberId), [videos] { return videos->showVideo(); }, "videos", alive);
    });
    row("Get ADID/IDFA", [this, alive]() -> Promise<void> {
        const auto device = alive() ? game->external()->device() : nullptr;
        if (!device)
            return Promise<void>::resolvedWith();
        return device->getDeviceId()
            .then([this, alive](const Value& id) {
                if (!alive())
                    return;
                const std::string text = StringUtils::valueToText(id);
                rt::Clipboard::shared()->setText(text);
                showAlert("Copied to clipboard: " + text);
            })
            .otherwise([this, alive](const Reason& error) {
                if (alive())
                    showWarning(error, "Error with deviceId");
            });
    });
    row("Test notifications", [this, alive] {
        if (!alive())
            return;
        // Has to precede test(), so that the switch is on when the push is scheduled. It stays
        // set, and getUnsafeValues reports it from then on.
        game->testing.pushTesting = true;
        if (game->push)
            game->push->test();
    });
    addTestingSelects(group);
}

void MiniGameUI::addTestingSelects(VMiniGameOptionsGroup& group) {
    const auto styled = requireTheme("addTestingOptions");
    std::weak_ptr<void> life = lifeToken();

    auto definition = styled->createSelect();
    definition->setFormatText(
        [](const Value& v) { return v.is_string() ? v.get<std::string>() : std::string("null"); });
    definition->setValues(Value::array({"LD", "SD", nullptr}));
    const auto current = assetsDefinition();
    definition->setValue(current ? Value(*current) : Value(nullptr));
    std::weak_ptr<Select> weakDefinition = definition;
    definition->signalChanged.addOnce([this, life, weakDefinition] {
        const auto s = weakDefinition.lock();
        if (!s || life.expired())
            return;
        const std::optional<std::string> picked =
            s->value().is_string() ? std::optional<std::string>(s->value().get<std::string>()) : std::nullopt;
        if (picked == assetsDefinition())
            return;
        game->testing.setAssetsDefinition(picked);
        if (game->booter)
            game->booter->reboot();
    });
    group.addRow(definition);

    // Without a host that can resize, the resolutions are left out; rows that do not depend on the
    // host belong above this return.
    if (!MiniGameTesting::RESIZE_HANDLER)
        return;
    auto resolution = styled->createSelect();
    resolution->setFormatText([](const Value& v) -> std::string {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
            return "Current";
        // Width and height, followed by the ratio of height to width: for 540 and 960 the ratio is
        // 960 / 540, shown as 1.78. A width of 0 gives a dash instead of a division by zero.
        const double w = v[0].get<double>(), h = v[1].get<double>();
        return StringUtils::numberToText(w) + "x" + StringUtils::numberToText(h) + " (" +
               (w != 0 ? twoDecimals(h / w) : std::string("-")) + ")";
    });
    Value choices = Value::array();
    for (const auto& size : MiniGameTesting::RESOLUTIONS)
        choices.push_back(Value::array({size[0], size[1]}));
    // The null entry is the starting value and reads "Current"; choosing it does nothing, because
    // the handler requires a pair.
    choices.push_back(nullptr);
    resolution->setValues(choices);
    resolution->setValue(nullptr);
    std::weak_ptr<Select> weakResolution = resolution;
    resolution->signalChanged.addOnce([life, weakResolution] {
        const auto s = weakResolution.lock();
        if (!s || life.expired())
            return;
        const Value& v = s->value();
        if (!v.is_array() || v.size() != 2)
            return;
        const MiniGameTesting::Resolution picked{v[0].get<int>(), v[1].get<int>()};
        MiniGameTesting::RESOLUTION = picked;
        if (MiniGameTesting::RESIZE_HANDLER)
            MiniGameTesting::RESIZE_HANDLER(picked);
    });
    group.addRow(resolution);
}

void MiniGameUI::addResetOptions(VMiniGameOptionsDialog& dialog) {
    const auto styled = requireTheme("addResetOptions");
    auto group = styled->createOptionsGroup();
    dialog.addGroup(group);
    std::weak_ptr<void> life = lifeToken();
    group->addOption(styled->createOptionsButton(game->lang.t("lib.login.reset")), [this, life]() -> Promise<void> {
        if (life.expired())
            return Promise<void>::resolvedWith();
        return showConfirm(game->lang.t("lib.login.resetConfirm"), nullptr, {}, {}, {}, 2)
            .then([this, life](bool) -> Promise<void> {
                if (life.expired())
                    return Promise<void>::resolvedWith();
                showLoadingModal();
                const auto auth = game->server ? game->server->authentificator : nullptr;
                Promise<void> unlinked = auth ? auth->unlinkDevice() : Promise<void>::rejectedWith(Err::UNKNOWN_ERROR);
                // The logouts, the member's reset and the reboot wait for the device to be
                // unlinked. When that fails they are skipped and the loading modal is taken away
                // again; on success the modal is not hidden here, as the reboot follows.
                return unlinked.then(
                    [this, life] {
                        if (life.expired())
                            return;
                        const auto& external = *game->external();
                        if (external.facebook())
                            external.facebook()->logout();
                        if (external.gamecenter())
                            external.gamecenter()->logout();
                        if (game->member)
                            game->member->reset();
                        if (game->booter)
                            game->booter->reboot();
                    },
                    [this, life](const Reason& error) {
                        log().warn("reset: the device was not unlinked", error.toString());
                        if (!life.expired())
                            hideLoadingModal();
                    });
            })
            .otherwise([](const Reason&) {});
    });
}

// The tutorial overlay's host.

namespace {

// Settles once the animation has completed; at once for none.
Promise<void> played(const std::shared_ptr<rt::Animatable>& animation) {
    if (!animation)
        return Promise<void>::resolvedWith();
    Deferred<void> done;
    // A handler already set on the animation is moved into the new one and runs first, so its work
    // is done before the promise settles. Overwriting it would lose that work.
    animation->onComplete = [before = std::move(animation->onComplete), done] {
        if (before)
            before();
        done.resolve();
    };
    return done.promise();
}

} // namespace

Promise<Value> MiniGameUI::showTutorial(const TutorialOptions& options) {
    // The back key is off during the tutorial and comes on again in hideTutorial, so a script has
    // to finish with a hide.
    back->enabled = false;
    const auto shown = root();
    // Made once and reused by later steps; it starts hidden so that the first step plays the show
    // animation.
    if (!tutorial) {
        tutorial = requireTheme("showTutorial")->createTutorial();
        tutorial->setVisible(false);
        if (shown)
            shown->layerTutorial->addChild(tutorial);
    }
    // Read before setup, since it decides between entering and changing: a visible overlay is
    // cleaned of the last step and keeps its resize listener, a hidden one gets a new listener.
    const bool onScreen = tutorial->visible();
    if (onScreen)
        tutorial->cleanup();
    tutorial->setup(options);
    tutorial->resize(width(), height());
    std::shared_ptr<rt::Animatable> animation;
    if (!onScreen) {
        stopFollowing(tutorialResize_);
        std::weak_ptr<VMiniGameTutorial> weak = tutorial;
        tutorialResize_ = followResize([weak](double w, double h) {
            if (const auto view = weak.lock())
                view->resize(w, h);
        });
        animation = tutorial->playShow();
    } else {
        animation = tutorial->playChange();
    }
    std::weak_ptr<VMiniGameTutorial> weak = tutorial;
    // onShow runs after the animation, so the promise waits until the step is on screen. A
    // rejection here reaches MiniGameTutorial::show, which then does not record the step.
    return played(animation).then([weak]() -> Promise<Value> {
        const auto view = weak.lock();
        if (!view)
            return Promise<Value>::rejectedWith(Err::CANCELLED);
        return view->onShow();
    });
}

Promise<bool> MiniGameUI::hideTutorial() {
    // Done before the early return, so the back key works again even when no overlay is visible.
    back->enabled = true;
    if (!tutorial || !tutorial->visible())
        return Promise<bool>::resolvedWith(true);
    stopFollowing(tutorialResize_);
    std::weak_ptr<VMiniGameTutorial> weak = tutorial;
    return played(tutorial->playHide()).then([weak] {
        if (const auto view = weak.lock())
            view->cleanup();
        return true;
    });
}

} // namespace orvane
