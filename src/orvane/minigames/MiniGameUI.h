// The shell's UI host: the layered root of the GPU display, the dialog layer that shows one dialog
// at a time over its overlay, the operations that show, hide and cache dialogs with the back key's
// link to them, the developer keys and the log viewer. The alerts, callouts, toasts, pop-ups, the
// splash, the loading modal and the options dialog are built on this core.
#pragma once

#include "orvane/minigames/BackHandlerStack.h"
#include "orvane/minigames/seams/UiHost.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/minigames/view/VMiniGameDialog.h"
#include "orvane/promise/Promise.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/signal/Signal.h"

#include <functional>
#include <map>
#include <memory>
#include <typeindex>

namespace rt {
class KeyboardEvent;
class Stage;
} // namespace rt

namespace orvane {

class LogViewer;
class MiniGameAccount;
class Select;
class VMiniGameRoot;

class MiniGameUI : public UiHost {
public:
    using DialogPromise = Promise<std::shared_ptr<VMiniGameDialog>>;

    static constexpr unsigned KEY_STATS = 70;
    static constexpr unsigned KEY_REBOOT = 82;
    static constexpr unsigned KEY_LOG = 76;
    static constexpr unsigned KEY_OPTIONS = 79;
    static constexpr unsigned KEY_RESOLUTION = 90;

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

    // Choosers of a select control's value, in a dialog or a callout.
    virtual Promise<void> showSelectDialog(const std::shared_ptr<Select>& select) = 0;
    virtual Promise<void> showSelectCallout(const std::shared_ptr<Select>& select) = 0;
    // The options dialog, with every group when all is set.
    virtual void showOptions(bool all) = 0;

    // Routes the back key to the newest dialog.
    const std::shared_ptr<BackHandlerStack> back;
    // The member's account the currency badges of dialogs follow; set by the member's owner.
    std::shared_ptr<MiniGameAccount> account;

protected:
    virtual DialogPromise removeDialog(const std::shared_ptr<VMiniGameDialog>& dialog, bool closed, bool dispose);
    // The developer keys: only with Ctrl and Alt held, for testers or on a debugging runtime.
    virtual void onDebugKeyUp(rt::KeyboardEvent& event);

private:
    std::shared_ptr<VMiniGameDialog> cached(const std::type_index& type) const;
    void cache(const std::type_index& type, std::shared_ptr<VMiniGameDialog> dialog);
    std::shared_ptr<MiniGameTheme> requireTheme(const char* operation) const;
    void listenKeys(const std::shared_ptr<rt::Stage>& stage);

    std::map<std::type_index, std::shared_ptr<VMiniGameDialog>> dialogs_;
    std::shared_ptr<LogViewer> logViewer_;
    std::shared_ptr<VMiniGameRoot> root_;
    std::weak_ptr<rt::Stage> keyStage_;
    rt::ListenerId keyListener_ = 0;
    rt::SlotId resizeSlot_ = 0;
    bool disposed_ = false;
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
