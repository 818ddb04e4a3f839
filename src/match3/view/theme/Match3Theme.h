// The theme of the match-3 app: the shell's theme with a factory for every widget of the
// meta-game, the board, the story and the shop, the sizes of the game's dialogs, and the particle
// flights that send coins, lives or moves across the screen. Its own looks are plain quads and the
// shell's buttons and texts; the edition's theme skins them. Views never build these widgets
// themselves: they ask the theme the app holds.
//
// Make it with MiniGameTheme::create<Match3Theme>(game, lang): the default text and the dialog
// sizes below run inside the shell's build, then the button record, the shop's dialog record and
// the tap-to-continue text follow. The views of the board and the story come from viewMakers(),
// which those libraries fill.
#pragma once

#include "match3/view/theme/Match3ViewMakers.h"
#include "orvane/minigames/view/MiniGameTheme.h"
#include "orvane/scene/animations/OnceAnimationFlyTo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvane {
class Container;
class Progress;
class VMiniGamePaymentItem;
} // namespace orvane
namespace rt {
class Animatable;
class DisplayObjectContainer;
} // namespace rt

namespace match3 {

class Booster;
class CMain;
class Objective;
class VBooster;
class VLevelPreviewBoosters;
class VLives;
class VLivesDialog;

class Match3Theme : public orvane::MiniGameTheme {
public:
    // A point on the stage, a display object (its origin), or a function giving one, read when
    // the flight starts.
    using Place = orvane::OnceAnimationFlyTo::Place;
    using Animation = std::shared_ptr<rt::Animatable>;
    using Particles = std::vector<std::shared_ptr<rt::DisplayObject>>;

    static constexpr unsigned FLY_PARTICLES = 5;
    static constexpr double FLY_TIME = 1.5;
    static constexpr unsigned PARTICLES_MIN = 5;
    static constexpr unsigned PARTICLES_MAX = 30;

    // The makers of the board's and the story's views.
    static Match3ViewMakers& viewMakers();

    // The theme the app holds, when it is a match-3 theme; throws std::logic_error otherwise.
    static std::shared_ptr<Match3Theme> of(const CMain& cmain);

    std::shared_ptr<orvane::TextSettings> textSettingsTapToContinue;
    std::shared_ptr<orvane::MiniGameDialogSettings> dialogSettingsShop;
    // One row of the task list; rows lie taskHeight + 30 apart.
    unsigned taskHeight = 260;
    // Null for a game that is not the match-3 app.
    CMain* const cmain;

    // The shell's record, at size 30 in 200 × 42.
    std::shared_ptr<orvane::TextSettings> createTextDefaultSettings() override;

    // "{m}" + the minutes unit + "{s}".
    virtual std::string getLivesTimeFormat();

    // The HUD's badges, 300 × 80 on a white quad with a 120 × 120 magenta icon: the coins (a
    // VPremium, also in dialogs) and the lives with their count over the icon.
    std::shared_ptr<orvane::VMiniGameCurrency> createCurrencyPremium() override;
    // The game's tutorial overlay: the shell's quads and corners, the gradient, the hero and its
    // callout, the arrow, the tap-to-continue line and the skip button.
    std::shared_ptr<orvane::VMiniGameTutorial> createTutorial() override;
    virtual std::shared_ptr<VLives> createCurrencyLives();
    // The lives dialog with its picture, count, texts and buttons, sized for "lives".
    virtual std::shared_ptr<VLivesDialog> createLivesDialog();
    // The level preview's row of before-game boosters.
    virtual std::shared_ptr<VLevelPreviewBoosters> createLevelPreviewBoosters();

    // Purchase buttons.
    virtual std::shared_ptr<orvane::IconLabel> createIconLabelButtonPrice();
    // A main button 700 wide with the text (else "lib.general.buy") aligned left and a price tag.
    virtual std::shared_ptr<orvane::Button> createButtonPurchase(const OptionalText& text = std::nullopt);
    // A tile of the coin shop, from the view makers.
    virtual std::shared_ptr<orvane::VMiniGamePaymentItem> createPricePoint();

    // Boosters.
    virtual std::shared_ptr<VBooster> createBoosterInstance(bool ingame);
    virtual std::shared_ptr<orvane::Text> createBoosterQuantityText();
    virtual std::shared_ptr<rt::DisplayObject> createBoosterIcon(const Booster& booster);
    virtual std::shared_ptr<VBoosterPrompt> createBoosterPrompt();
    virtual std::shared_ptr<orvane::Text> createBoosterPurchaseAmountText();

    // Objectives, board messages and pop-ups.
    virtual std::shared_ptr<VObjectives> createVObjectivesDialog(CGameRun& crun, bool onlyUnCompleteObjectives = false);
    // The same view in the dialog mode as a container, for the level preview.
    virtual std::shared_ptr<orvane::Container> createVObjectivesDialogView(CGameRun& crun,
                                                                           bool onlyUnCompleteObjectives = false);
    virtual std::shared_ptr<VObjectives> createVObjectivesGame(CGameRun& crun);
    virtual std::shared_ptr<VObjectives> createVObjectivesMessage(CGameRun& crun);
    virtual std::shared_ptr<VObjectives> createVObjectivesEditor(CGameRun& crun);
    virtual std::shared_ptr<rt::DisplayObject> createObjectiveComplete(const Objective& objective);
    virtual std::shared_ptr<orvane::Text> createObjectiveText(const Objective& objective, const std::string& mode);
    virtual std::shared_ptr<rt::DisplayObject> createObjectiveHiddenDisplay(const std::string& type);
    virtual std::shared_ptr<VGameMessageObjectives> createGameMessageObjectives();
    virtual std::shared_ptr<VGameMessageSuccess> createGameMessageSuccess();
    virtual std::shared_ptr<VGameMessageContinue> createGameMessageContinue();
    virtual std::shared_ptr<VScore> createScore();
    virtual std::shared_ptr<VCombo> createCombo();
    virtual std::shared_ptr<orvane::IconLabel> createObjectiveCoinsIconLabel();
    virtual std::shared_ptr<rt::DisplayObject> createObjectiveCoinsFly();
    virtual std::shared_ptr<orvane::Text> createObjectivesCompleteContinueText();
    virtual std::shared_ptr<orvane::Button> createGameOptionsButton();

    // Tasks, track and story.
    virtual std::shared_ptr<rt::DisplayObject> createTaskBackground();
    virtual std::shared_ptr<orvane::Text> createTaskText();
    virtual std::shared_ptr<orvane::Button> createTaskButton();
    virtual std::shared_ptr<orvane::Button> createTaskButtonPlay();
    virtual std::shared_ptr<orvane::Progress> createTaskProgress();
    virtual std::shared_ptr<rt::DisplayObject> createTaskRewardIcon();
    virtual std::shared_ptr<orvane::Text> createTaskRewardText();
    virtual std::shared_ptr<orvane::Progress> createTaskRewardProgress();
    virtual std::shared_ptr<orvane::Button> createTrackButtonPlay();
    virtual std::shared_ptr<orvane::Button> createTrackButtonOptions();
    // The speech bubble of that side: a white body with a dark line, a green name plate with a white
    // name; the second form holds the parts a theme drew.
    virtual std::shared_ptr<VDialogueBubble> createDialogueBubble(bool left);
    std::shared_ptr<VDialogueBubble> createDialogueBubble(bool left, DialogueBubbleParts parts);

    // Fly particles.
    // 3 × ln(coins), clamped to 5..30, cut to a whole number (0 coins give 5).
    static unsigned getCoinsToParticlesNumber(std::uint32_t coins);
    // Coins from the start (else the HUD's centre) to the target (else the HUD's coin icon); the
    // player's change is dispatched once they have landed. Null when nothing flies.
    virtual Animation flyCoinsTo(std::uint32_t coins, Place from = {}, Place to = {});
    // amount images of the texture on the parent (else the display root) fly in a cloud from the
    // start (else the HUD's centre) to the target in time seconds, one every 0.05 s, and are
    // disposed when the flight ends. The whole lasts time + 0.05 × (amount − 1) seconds. Without a
    // texture (logged) or with no particle, nothing flies: null.
    virtual Animation flyTo(Place from, Place to, const std::shared_ptr<rt::Texture>& texture,
                            unsigned amount = FLY_PARTICLES, double time = FLY_TIME,
                            const std::shared_ptr<rt::DisplayObjectContainer>& parent = nullptr);
    // Each added on top of the previous one; the display root when no parent is given.
    virtual Particles createFlyParticles(const std::shared_ptr<rt::Texture>& texture, unsigned amount = FLY_PARTICLES,
                                         const std::shared_ptr<rt::DisplayObjectContainer>& parent = nullptr);
    virtual void disposeFlyParticles(const Particles& particles);

    // The display root; none before the display has made it.
    std::shared_ptr<rt::DisplayObjectContainer> displayRoot() const;
    // The centre of the HUD view in stage coordinates; the middle of the screen without a HUD.
    rt::Point hudCentre() const;

protected:
    friend class orvane::MiniGameTheme;
    Match3Theme(orvane::MiniGame* game, std::string lang);

    void build() override;
    // The shell's table, the shared pairs at 960 × 1200 and 960 × 500, the game's dialogs on the
    // default pair and "tasks.list" on a pair of its own.
    void initDialogSizes() override;

    // A quad of the size and colour.
    static std::shared_ptr<rt::DisplayObject> quad(double width, double height, std::uint32_t color,
                                                   bool centred = false);
    // The button made as wide as it is high.
    static std::shared_ptr<orvane::Button> square(std::shared_ptr<orvane::Button> button);
};

} // namespace match3
