// The base of every prop view: a name line (size 26, 30 high, left-aligned) over a control. Views
// are made with make<T>, which builds the name line and then the control through createVControl,
// so an override of it can use nothing the view's own constructor sets. A view shows its prop on
// each of the prop's signals and writes the user's input into it.
#pragma once

#include "orvane/scene/containers/Container.h"
#include "runtime/signal/Signal.h"

#include <memory>

namespace orvane {
class MiniGame;
class MiniGameTheme;
class Text;
} // namespace orvane

namespace utils {

class Prop;

class VProp : public orvane::Container {
public:
    static constexpr int NAME_HEIGHT = 30;
    static constexpr double NAME_SIZE = 26;

    template <class T>
    static std::shared_ptr<T> make(orvane::MiniGame* game, const std::shared_ptr<orvane::MiniGameTheme>& theme) {
        auto view = std::shared_ptr<T>(new T(game, theme));
        view->build();
        return view;
    }
    ~VProp() override;

    orvane::MiniGame* const game;
    const std::shared_ptr<orvane::MiniGameTheme> theme;
    std::shared_ptr<Prop> prop;
    bool newLine = false;
    std::shared_ptr<orvane::Text> vname;
    std::shared_ptr<rt::DisplayObject> vcontrol;

    // Stores the prop, follows its signals and shows it.
    virtual void setup(const std::shared_ptr<Prop>& shown);
    using Container::setup;
    // Stops following the prop.
    void cleanup() override;
    // Visible as the prop is; the name line shows displayName, else name. Overrides call this first.
    virtual void updateDisplay();
    // The prop's signalInput; kinds first write their control's value into the prop.
    virtual void dispatchInput();

    void setW(double value) override;
    void setH(double value) override;
    void dispose() override;

protected:
    VProp(orvane::MiniGame* game, std::shared_ptr<orvane::MiniGameTheme> theme);
    // The control; a text input here.
    virtual std::shared_ptr<rt::DisplayObject> createVControl();
    // Whether the view always takes a whole row.
    virtual bool alwaysNewLine() const { return false; }

private:
    void build();

    rt::SlotId setSlot_ = 0;
    rt::SlotId inputSlot_ = 0;
};

} // namespace utils
