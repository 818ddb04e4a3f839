// The screen of one level being played: the background, the board window, a layer for animations
// that do not play on the board, the HUD's places (objectives panel, score bar, move counter,
// boosters row, booster prompt) and the options button, placed by a layout on every resize. It
// keeps the pools of board animations the run asks for, shows the move hints and turns blocks of
// cells into screen rectangles for the tutorial.
//
// The coin counter comes with the coin credit; until then its place stays empty and the layout
// skips it.
#pragma once

#include "match3/controller/game/seams/IVGame.h"
#include "match3/controller/game/seams/IVGameTutorial.h"
#include "match3/view/game/VGameContainer.h"
#include "match3/view/game/animations/VAnimation.h"
#include "match3/view/game/games/VGameData.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/utils/ObjectPool.h"
#include "runtime/display/Rectangle.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace orvane {
class Button;
class Layout;
} // namespace orvane

namespace match3 {

class Game;
class Grid;
class IVCObjectives;
class Move;
class Objective;
class VGrid;
class VGameMessage;
class VObjective;

class VGame : public VGameContainer, public IVGame, public IVGameTutorial {
public:
    using AnimationPool = orvane::ObjectPool<VAnimation>;

    explicit VGame(CGameRun& crun);
    ~VGame() override;

    // From setup.
    std::shared_ptr<Game> game;
    Grid* grid = nullptr;
    std::function<orvane::Promise<void>()> optionsFn;
    IVCObjectives* vcobjectives = nullptr;

    // None on the engine's screen.
    std::shared_ptr<rt::DisplayObject> vbackground;
    std::shared_ptr<VGrid> vgrid;
    // Above the board and below the HUD; takes no touches.
    std::shared_ptr<rt::DisplayObjectContainer> vanimations;
    std::shared_ptr<rt::DisplayObject> vobjectives;
    std::shared_ptr<rt::DisplayObject> vobjectiveScore;
    std::shared_ptr<rt::DisplayObject> vobjectiveLimit;
    std::shared_ptr<rt::DisplayObject> vobjectiveCoins;
    std::shared_ptr<rt::DisplayObject> vboosters;
    // Between the booster row's buttons; an edition's screen sets its own before set-up.
    std::int32_t boostersGap = 10;
    std::shared_ptr<rt::DisplayObject> vboosterPrompt;
    std::shared_ptr<orvane::Button> voptions;
    // One pool per registered animation class.
    std::unordered_map<std::type_index, std::shared_ptr<AnimationPool>> animationPools;

    using VGameContainer::setup;
    // Puts this screen into the record as vgame, copies what it knows, then adds the parts. The
    // same record goes on to the board window. Once only.
    virtual void setup(VGameData& data);
    // Sets the size and places the parts; nothing once the screen is disposed.
    void resize(double width, double height) override;
    // The layout, made on first use and kept.
    virtual orvane::Layout& getLayout();
    // The device's screen margins, read anew at every layout.
    virtual orvane::Spacing getSpacing() const;
    // Ends the resize subscription; a disposed screen is never laid out again.
    void dispose() override;
    bool disposed() const { return disposed_; }
    // Follows the display host's size changes until disposed. The handler holds the screen weakly.
    void followResize(rt::Signal<double, double>& signal, std::weak_ptr<void> signalOwner);

    // Opens the options dialog; nothing without an opener.
    orvane::Promise<void> onOptions();

    // Animation pools. Registering again replaces the class's pool.
    template <class A> void registerAnimation(std::size_t size = 0, std::function<std::shared_ptr<A>()> constr = {}) {
        AnimationPool::Factory make = constr ? AnimationPool::Factory([constr] { return constr(); })
                                             : AnimationPool::Factory([] { return std::make_shared<A>(); });
        animationPools[std::type_index(typeid(A))] = std::make_shared<AnimationPool>(std::move(make), size);
    }
    // From the pool of exactly that class, made ready for a play: its run, its display in its layer
    // and visible, then the set-up. Throws std::logic_error for a class without a pool.
    std::shared_ptr<VAnimation> getAnimation(std::type_index clazz, const std::function<void(VAnimation&)>& setup = {});
    template <class A> std::shared_ptr<A> getAnimation(const std::function<void(A&)>& setup = {}) {
        return std::static_pointer_cast<A>(getAnimation(std::type_index(typeid(A)), [&setup](VAnimation& a) {
            if (setup)
                setup(static_cast<A&>(a));
        }));
    }
    // Takes one, plays it and gives it back when its tween completes (at once without one).
    std::shared_ptr<rt::Animatable> playAnimation(std::type_index clazz,
                                                  const std::function<void(VAnimation&)>& setup = {});
    template <class A> std::shared_ptr<rt::Animatable> playAnimation(const std::function<void(A&)>& setup = {}) {
        return playAnimation(std::type_index(typeid(A)), [&setup](VAnimation& a) {
            if (setup)
                setup(static_cast<A&>(a));
        });
    }
    // A pool of a class known by its index, made by the maker.
    void registerAnimationClass(std::type_index clazz, std::function<std::shared_ptr<VAnimation>()> make,
                                std::size_t size = 0);
    // Cleaned up, its display hidden in its layer, back to the pool of its exact class.
    void recycleAnimation(const std::shared_ptr<VAnimation>& anim);

    // The stage rectangle of a block of cells counted from the board window's top-left corner.
    rt::Rectangle getTutorialZone(double left, double top, double width, double height) const override;
    // The objective's item (as getVObjectiveByObjective), and the booster bar's button of the booster.
    std::shared_ptr<rt::DisplayObject> getTutorialObjective(const Objective& objective) const override;
    std::shared_ptr<rt::DisplayObject> getTutorialBooster(const Booster& booster) const override;
    IVGameTutorial& getTutorial() override { return *this; }

    // The move's gems show their hint; hideHighlightedMove ends it.
    virtual void playHighlightedMove(const Move& move);
    virtual void hideHighlightedMove(const Move& move);

    // The item of the objective in the screen's objectives panel, the move counter for the limit,
    // the coin counter for the coins; none for another.
    virtual VObjective* getVObjectiveByObjective(const Objective& objective) const;
    // With a coins objective: the coin counter, centred at 0.8 of the height, receives the level's
    // coins from the screen's centre; resolves when that ends. At once without one.
    virtual orvane::Promise<void> playCreditCoins();

    // The score progress takes the points; none without one.
    virtual std::shared_ptr<rt::Animatable> playScore(unsigned scoreDelta);
    // The move counter's extend flight of the units from the display; none without a counter.
    virtual std::shared_ptr<rt::Animatable> playExtendLimit(unsigned units, rt::DisplayObject* from);
    // The banner set up with this screen, shown, held `time` s and hidden; a tap on it jumps to the
    // end. Resolves when it has ended; at once without a banner.
    virtual orvane::Promise<void> playMessage(const std::shared_ptr<VGameMessage>& message, double time = 2);
    // The theme's objectives banner.
    virtual orvane::Promise<void> playMessageObjectives();
    // The success banner, then the coin credit, also when the banner's promise rejected.
    virtual orvane::Promise<void> playSuccessObjectives();
    // The last step of a won level, after the leftover moves are spent; at once on this screen.
    virtual orvane::Promise<void> playSuccessFinal() { return orvane::Promise<void>::resolvedWith(); }

    // What the rules engine uses.
    IVGrid& getVGrid() override;
    std::unique_ptr<IFrameListener> createFrameListener(std::function<void(double)> onFrame) override;
    // A touch listener on the board window's touch target; throws before the screen is set up.
    std::shared_ptr<ITouchSource> createTouchSource() override;

protected:
    // Each adds its parts above what is there: this is the drawing order from the bottom.
    virtual void addParts();
    virtual void addVBackground() {}
    virtual void addVGrid();
    // The theme's game panel, then the move counter from the objectives view-controller.
    virtual void addVObjectives();
    // The player's in-level boosters allowed on the level.
    virtual void addVBoosters();
    virtual void addVOptions();
    // The theme's prompt, hidden.
    virtual void addVBoosterPrompt();
    // Registers a pool for every animation class the run can ask for (those of the booster
    // view-controller's table); set-up runs it first.
    virtual void registerAnimations();

    // The record the screen was set up with; the board window gets it too.
    VGameData record_;
    std::shared_ptr<orvane::Layout> layout_;

private:
    bool disposed_ = false;
    std::function<void()> unfollow_;
};

} // namespace match3
