// The shell's UI host: the layered root of the GPU display, the dialog layer that shows one dialog
// at a time over its overlay, the operations that show, hide and cache dialogs with the back key's
// link to them, the developer keys and the log viewer; on this core the alerts and confirmations,
// the select choosers, callouts, error boxes, toasts, server pop-ups, the rating prompt, the
// network blink, the loading modal, the splash, the simple background, the account-link dialog and
// the options dialog built group by group.
#pragma once

#include "orvane/minigames/BackHandlerStack.h"
#include "orvane/minigames/seams/UiHost.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/promise/Promise.h"
#include "orvane/scene/display/NextTap.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/loop/Loop.h"
#include "runtime/signal/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace rt {
class KeyboardEvent;
class Stage;
} // namespace rt

namespace orvane {

class Callout;
class LogViewer;
class MiniGameAccount;
class Select;
class VMiniGameDialogMessage;
class VMiniGameHomeScreen;
class VMiniGameLoading;
class VMiniGameNetworkDisplay;
class VMiniGameOptionsDialog;
class VMiniGameOptionsGroup;
class VMiniGameRoot;
class VMiniGameSplashScreen;
class VMiniGameTutorial;
struct TutorialOptions;

class MiniGameUI : public UiHost {
public:
    using DialogPromise = Promise<std::shared_ptr<VMiniGameDialog>>;

    static constexpr unsigned KEY_STATS = 70;
    static constexpr unsigned KEY_REBOOT = 82;
    static constexpr unsigned KEY_LOG = 76;
    static constexpr unsigned KEY_OPTIONS = 79;
    static constexpr unsigned KEY_RESOLUTION = 90;
    // The maker's legal pages, opened when the configuration names none.
    static constexpr const char* DEFAULT_TERMS_URL = "https://www.kelvadro.com/tou.php";
    static constexpr const char* DEFAULT_PRIVACY_URL = "https://www.kelvadro.com/policy.php";
    static constexpr double SPLASH_HIDE_DELAY_MS = 10;

    explicit MiniGameUI(MiniGame* game);
    ~MiniGameUI() override;

    std::shared_ptr<rt::DisplayObjectContainer> createRoot() override;
    // Follows the key-ups of the display's stage for the developer keys once the display runs.
    void setup() override;
    // The theme's init and modifiers, the dialog overlay, and the dialog layer at the design size,
    // following its changes.
    void initScene() override;
    void initAllAssets() override;
    // Every dialog off at once, none counted as closed by the player; the open transitions end
    // first and the last-dialog signal stays silent.
    void hideAllDialogs() override;
    // Stops following keys and size changes.
    void dispose() override;

    // The game's theme when it is a MiniGameTheme.
    std::shared_ptr<MiniGameTheme> theme() const;
    // The display's root; none before the display has made it.
    std::shared_ptr<VMiniGameRoot> root() const;
    unsigned width() const;
    unsigned height() const;
    rt::Signal<double, double>& signalResized();
    rt::Signal<>& signalFirstDialogAdded();
    rt::Signal<>& signalLastDialogRemoved();

    // The cached dialog of the class, cleaned up first; the first call makes it with construct,
    // else with the theme's createDialog.
    template <class T> std::shared_ptr<T> getDialog(const std::function<std::shared_ptr<T>()>& construct = nullptr);
    // Resolves with the dialog once its show has ended.
    virtual DialogPromise showDialog(const std::shared_ptr<VMiniGameDialog>& dialog, bool disposeOnClose = false);
    // Takes the dialog off as not closed by the player.
    virtual DialogPromise hideDialog(const std::shared_ptr<VMiniGameDialog>& dialog, bool dispose = false);

    // The log of the run on the native stage, over everything.
    virtual void showLog();
    virtual void hideLog();
    bool logShown() const;

    // Alerts and confirmations, modal, without a close button; empty texts keep the theme's.
    Promise<bool> showAlert(const std::string& text, const std::string& title = {},
                            const std::string& accept = {}) override;
    Promise<bool> showConfirm(const std::string& text, const std::shared_ptr<IconLabel>& priceTag = nullptr,
                              const std::string& title = {}, const std::string& accept = {},
                              const std::string& reject = {}, double delay = 0) override;

    // Choosers of a select control's value, in a dialog or a callout; a pick sets the value and
    // raises the select's signalChanged.
    virtual Promise<void> showSelectDialog(const std::shared_ptr<Select>& select);
    virtual Promise<void> showSelectCallout(const std::shared_ptr<Select>& select);

    // On the callout layer unless it has a parent; settles once its show has ended. With
    // hideOnNextTap, the next tap outside the excluded objects (or the back key) removes it.
    virtual Promise<bool> showCallout(const std::shared_ptr<Callout>& callout, bool hideOnNextTap = true,
                                      std::function<NextTap::Exclusions()> exclude = nullptr,
                                      bool disposeOnHide = true);
    // Settles once its hide has ended, at once for none.
    virtual Promise<bool> removeCallout(const std::shared_ptr<Callout>& callout, bool dispose = true);

    // A small message box over every layer, outside the dialog stack: a tap on its message copies
    // the text (secrets masked) to the clipboard.
    virtual std::shared_ptr<VMiniGameDialogMessage> showRawMessage(const std::string& text,
                                                                   const std::string& title = {});
    // The error's text, after the text and ": " when given, in a raw message; true once closed.
    Promise<bool> showError(const Reason& error, const std::string& text = {}) override;
    // The error box itself.
    virtual std::shared_ptr<VMiniGameDialogMessage> showErrorMessage(const Reason& error, const std::string& text = {});
    void showWarning(const Reason& error, const std::string& text = {}, const std::string& title = {}) override;
    // The error controller's text of the error.
    virtual std::string formatError(const Reason& error) const;

    // Toasts, one after another at the top of the modal layer, 1.6 s each.
    virtual void showNotification(const std::string& text, const std::shared_ptr<rt::DisplayObject>& icon = nullptr);

    // The member's pop-ups, then the configuration's, each after the last has settled.
    Promise<void> showPendingPopups() override;
    // Counted and saved before it shows; true once it is over, also when it was skipped.
    virtual Promise<bool> showPopup(const Value& options);
    // The store's rating prompt when there is one and it may ask (always with force): the answer;
    // false otherwise.
    virtual Promise<Value> showRating(bool force = false);

    void showNetworkError() override;

    void showLoadingModal() override;
    void showLoadingModalDelayed(double seconds = 1) override;
    void hideLoadingModal() override;

    void showSplash(const std::optional<std::string>& text = std::nullopt) override;
    void progressSplash(double progress) override;
    void hideSplash(bool now = false) override;
    // "Version: " + build, then " (" + hash + ")" when the game has a build hash.
    std::string splashLabel() const;

    void showSimpleBackground() override;
    void hideSimpleBackground() override;

    // Settles as the chosen function's promise; "cancelled" when the player closes it.
    Promise<void> showLinkDialog(const LinkDialog& dialog) override;

    // The options dialog, with every group when all is set (else titled and empty).
    virtual std::shared_ptr<VMiniGameOptionsDialog> createOptions(bool all = true);
    // Shown with disposal; the show's promise.
    virtual DialogPromise showOptions(bool all = true);
    virtual void addSaveOptions(VMiniGameOptionsDialog& dialog, bool gamecenter = true, bool facebook = true);
    virtual void addLangOptions(VMiniGameOptionsDialog& dialog);
    virtual void addSoundOptions(VMiniGameOptionsDialog& dialog, bool effects = true, bool music = true);
    virtual void addPushOptions(VMiniGameOptionsDialog& dialog);
    virtual void addMessagingOptions(VMiniGameOptionsDialog& dialog);
    virtual void addSupportOptions(VMiniGameOptionsDialog& dialog, bool support = true, bool fanPage = true,
                                   bool forum = true);
    virtual void addLegalOptions(VMiniGameOptionsDialog& dialog);
    virtual void addTestingOptions(VMiniGameOptionsDialog& dialog);
    virtual void addResetOptions(VMiniGameOptionsDialog& dialog);

    // Routes the back key to the newest dialog.
    const std::shared_ptr<BackHandlerStack> back;
    // The member's account the currency badges of dialogs follow; set by the member's owner.
    std::shared_ptr<MiniGameAccount> account;

    // The sound controller's switches the options toggle: false for the effects, true for the music.
    virtual bool soundEnabled(bool music) const;
    virtual void setSoundEnabled(bool music, bool on);
    // The texture definition the game's assets use.
    virtual std::optional<std::string> assetsDefinition() const;

    // The tutorial overlay's host: the back key is off while a step is shown. The overlay is made
    // on first use and set up for each step; a step that follows another without a hide switches
    // it with playChange. Settles with the overlay's onShow once the show has played.
    virtual Promise<Value> showTutorial(const TutorialOptions& options);
    // The back key on again; the overlay's hide, then its clean-up; true at once when none is shown.
    virtual Promise<bool> hideTutorial();
    std::shared_ptr<VMiniGameTutorial> tutorial;

protected:
    virtual DialogPromise removeDialog(const std::shared_ptr<VMiniGameDialog>& dialog, bool closed, bool dispose);
    // The developer keys: only with Ctrl and Alt held, for testers or on a debugging runtime.
    virtual void onDebugKeyUp(rt::KeyboardEvent& event);
    // The member's save; settles once it has, a failure only logged.
    virtual Promise<void> saveMember();
    // An error of an option, to the error controller.
    virtual void handleError(const Reason& error);
    // A settings or profile group made once and added to the dialog.
    std::shared_ptr<VMiniGameOptionsGroup>& groupOf(VMiniGameOptionsDialog& dialog,
                                                    std::shared_ptr<VMiniGameOptionsGroup>& slot);

    std::shared_ptr<VMiniGameSplashScreen> _splash;
    std::shared_ptr<VMiniGameLoading> _loadingModal;
    std::shared_ptr<VMiniGameNetworkDisplay> _networkDisplay;
    std::shared_ptr<VMiniGameHomeScreen> _simpleBackground;
    Promise<void> _notificationsPromise = Promise<void>::resolvedWith();

private:
    // A testing row's offer: shown when one is ready, else an alert that there is none; a failure is
    // shown as a warning.
    Promise<void> testOffer(Promise<bool> ready, std::function<Promise<bool>()> show, const std::string& what,
                            std::function<bool()> alive);
    struct CalloutState {
        std::shared_ptr<NextTap> nextTap;
        BackHandlerStack::Handler back;
        rt::SlotId resize = 0;
    };

    std::shared_ptr<VMiniGameDialog> cached(const std::type_index& type) const;
    void cache(const std::type_index& type, std::shared_ptr<VMiniGameDialog> dialog);
    std::shared_ptr<MiniGameTheme> requireTheme(const char* operation) const;
    void listenKeys(const std::shared_ptr<rt::Stage>& stage);
    Promise<void> playNotification(const std::shared_ptr<rt::DisplayObject>& notification);
    void removeSplash();
    rt::SlotId followResize(std::function<void(double, double)> fn);
    void stopFollowing(rt::SlotId& slot);
    void addTestingSelects(VMiniGameOptionsGroup& group);

    std::map<std::type_index, std::shared_ptr<VMiniGameDialog>> dialogs_;
    std::shared_ptr<LogViewer> logViewer_;
    std::shared_ptr<VMiniGameRoot> root_;
    std::weak_ptr<rt::Stage> keyStage_;
    rt::ListenerId keyListener_ = 0;
    rt::SlotId resizeSlot_ = 0;
    bool disposed_ = false;
    std::map<const Callout*, CalloutState> callouts_;
    std::vector<rt::TimerId> loadingTimers_;
    rt::SlotId loadingResize_ = 0;
    rt::SlotId networkResize_ = 0;
    rt::SlotId backgroundResize_ = 0;
    rt::SlotId splashResize_ = 0;
    rt::TimerId splashHideTimer_ = 0;
    bool splashHidePending_ = false;
    struct RawMessage;
    std::vector<std::unique_ptr<RawMessage>> rawMessages_;
    rt::SlotId tutorialResize_ = 0;
};

template <class T> std::shared_ptr<T> MiniGameUI::getDialog(const std::function<std::shared_ptr<T>()>& construct) {
    static_assert(std::is_base_of_v<VMiniGameDialog, T>, "getDialog caches dialogs");
    const std::type_index type(typeid(T));
    if (auto dialog = cached(type)) {
        dialog->cleanup();
        return std::static_pointer_cast<T>(dialog);
    }
    std::shared_ptr<T> dialog = construct ? construct() : requireTheme("getDialog")->template createDialog<T>();
    cache(type, dialog);
    return dialog;
}

} // namespace orvane
