// The main screen: the track view at the bottom of the view layer, the HUD over it and the story's
// dialogue overlay on top, all three replaced by a level's board view while it is played, and the
// story's characters popped in and out on the modal layer. Without the story's views (the null
// ones) the HUD is the screen.
#pragma once

#include "match3/controller/app/seams/IVCMainScreen.h"
#include "match3/controller/app/seams/IVMainViews.h"
#include "match3/controller/app/seams/SeamedView.h"
#include "match3/viewcontroller/VCController.h"
#include "runtime/signal/Signal.h"

#include <memory>
#include <string>

namespace orvane {
class MiniGameUI;
}
namespace rt {
class DisplayObject;
}

namespace match3 {

class VUI;

class VCMain : public VCController, public IVCMainScreen {
public:
    // Only the story editor's host sets them: the size of the first layout instead of the display's.
    static inline unsigned WIDTH = 0;
    static inline unsigned HEIGHT = 0;

    using VCController::VCController;
    ~VCMain() override;

    std::shared_ptr<VUI> vui_;
    // The factory table's views, or the app's null ones; empty until init.
    SeamedView<IVTrackView> vtrack;
    SeamedView<IVDialogue> vdialogue;
    // On the modal layer, above the dialogs and their dimmer and above a board view shown later.
    SeamedView<IVCharacter> vcharacter;
    std::shared_ptr<IVGame> vgame;

    // The track view set up with the player and the track, the HUD and the dialogue overlay on the
    // view layer, laid out now and on every resize. Nothing without a display or a match-3 theme.
    void init() override;
    // The track, the dialogue overlay and the HUD visible.
    void showTrack() override;
    // The board view alone on screen; the previous one disposed.
    orvane::Promise<void> showGame(std::shared_ptr<IVGame> shown) override;
    orvane::Promise<void> hideGame() override;
    // The HUD out, then the overlay in; and back.
    orvane::Promise<void> showDialogue() override;
    orvane::Promise<void> hideDialogue() override;
    // A view of another character is replaced, one of the same is reused (on its side), and its
    // entrance plays; settles when it ends.
    virtual orvane::Promise<void> showCharacter(const std::string& character = "hero",
                                                const std::string& expression = "normal", bool isLeft = true,
                                                double position = 0);
    virtual orvane::Promise<void> hideCharacter();

    IVUI* vui() override;
    void dispose() override;

protected:
    virtual void resize(double width, double height);

private:
    orvane::MiniGameUI* host() const;
    std::shared_ptr<rt::DisplayObject> gameView() const;
    void removeGame();

    rt::SlotId resized_ = 0;
};

} // namespace match3
