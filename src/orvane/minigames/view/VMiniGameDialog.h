// The base of every dialog: a panel with an optional nine-grid background, a title, a close button
// on its top-right corner, an icon, a message, a row of buttons at the bottom, a content view and
// currency badges above its top-left corner, laid out from its own style record. Each showing
// gives it a promise that settles, with whether the player closed it, when it first leaves the
// screen; the dialog stack and the UI host drive that life.
#pragma once

#include "orvane/minigames/BackHandlerStack.h"
#include "orvane/promise/Deferred.h"
#include "orvane/scene/containers/Container.h"
#include "runtime/signal/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace orvane {

class Button;
class Image;
class MiniGame;
class MiniGameDialogSettings;
class ScaleGridTexture;
class Text;
class VMiniGameCurrency;

class VMiniGameDialog : public Container {
public:
    VMiniGameDialog();
    ~VMiniGameDialog() override;

    // Creates the buttons row; the theme calls it once the settings and the first parts are in.
    virtual void init();
    // Drops every listener of the four signals, the set-up data and the user-closed flag.
    void cleanup() override;
    // The size becomes width × height and every part is placed again.
    void resize(double width, double height) override;
    // Before each showing: a new promise when the last one has settled; the premium badge bound
    // again to the member's account, with the shop as its click.
    virtual void beforeShow();
    // Each time the dialog leaves the screen: signalClosed when the player closed it, signalHide,
    // then the promise settles (once) with wasUserClosed.
    virtual void afterHide();

    // The inner rectangle.
    double innerL() const;
    double innerR() const;
    double innerW() const;
    virtual double innerT() const;
    double innerB() const;
    double innerH() const;

    virtual void addBackground(const std::shared_ptr<ScaleGridTexture>& texture);
    virtual void addTitle(const std::shared_ptr<Text>& text);
    virtual void addClose(const std::shared_ptr<Button>& button);
    virtual void addIcon(const std::shared_ptr<Image>& image);
    virtual void addMessage(const std::shared_ptr<Text>& text);
    virtual void addButton(const std::shared_ptr<Button>& button);
    virtual void addCurrency(const std::shared_ptr<VMiniGameCurrency>& badge);
    virtual void addPremium(const std::shared_ptr<VMiniGameCurrency>& badge);
    virtual void addView(const std::shared_ptr<Container>& content);
    // Adds the child, then puts the close button back on top.
    template <class T> std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        auto added = Container::addChild(std::move(child));
        closeOnTop();
        return added;
    }

    // Settles the first time the dialog leaves the screen after its last showing.
    Promise<bool> promise() const { return deferred_.promise(); }
    // As the close button.
    void closeByUser();
    // Runs closeFn when one is set.
    virtual void onClose();

    void dispose() override;

    rt::Signal<> signalClosed;
    rt::Signal<> signalHide;
    rt::Signal<> signalForeground;
    rt::Signal<> signalBackground;

    MiniGame* game = nullptr;
    bool wasUserClosed = false;
    // Dims the screen with the overlay's full alpha.
    bool isModal = false;
    // Size keys, the most specific last.
    std::vector<std::string> classNames{"default"};
    // Set by each showing: closes the dialog as the player does.
    BackHandlerStack::Handler closeFn;
    std::shared_ptr<MiniGameDialogSettings> settings;

    std::shared_ptr<Image> background;
    std::shared_ptr<Text> title;
    std::shared_ptr<Button> close;
    std::shared_ptr<Image> icon;
    std::shared_ptr<Text> message;
    std::shared_ptr<Container> view;
    std::shared_ptr<Container> buttons;
    std::shared_ptr<VMiniGameCurrency> currency;
    std::shared_ptr<VMiniGameCurrency> currencyPremium;

    static const SetterTable<VMiniGameDialog>& setters();

protected:
    bool setProperty(std::string_view name, const Value& value) override;
    // The tallest button of the row; 0 without buttons.
    double buttonsHeight() const;
    bool hasButtons() const;
    // The settings, or a blank record for a dialog made without one.
    const MiniGameDialogSettings& style() const;

private:
    void closeOnTop();

    Deferred<bool> deferred_;
};

} // namespace orvane
