// The meta-game's tutorials on the tutorial engine: the first-start introduction of the HUD's Play
// and the task list, the booster introductions over a level's preview and during a level, and the
// dispatch of a level's script. The edition's controller adds the scripts themselves, each one a
// chain of steps built from the move and tap steps below.
//
// Whatever ends a script (its last step, a skip, an error, the level's end), the board's input is
// unrestricted and switched on, the hint goes back to a random move after 7000 ms and the overlay
// hides.
#pragma once

#include "match3/controller/app/seams/ICTutorialScripts.h"
#include "orvane/minigames/MiniGameTutorial.h"
#include "orvane/promise/Deferred.h"
#include "runtime/display/Rectangle.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvane {
class VMiniGameDialog;
}

namespace match3 {

class Booster;
class CMain;
class IVGameTutorial;
class Level;

class CTutorial : public orvane::MiniGameTutorial, public ICTutorialScripts {
public:
    // The first task whose presence starts the introduction.
    static constexpr const char* INTRO_TASK = "5";
    static constexpr unsigned SCRIPT_HINT_DELAY = 1000;
    static constexpr double RUN_CHECK_S = 0.5;

    explicit CTutorial(CMain* cmain, bool testing = false);
    ~CTutorial() override;

    CMain* const cmain;

    // The task list refreshed; the introduction when its first task is INTRO_TASK, else true.
    orvane::Promise<bool> checkTask() override;
    orvane::Promise<bool> intro();
    // Settles once no dialog but the task list is up.
    orvane::Promise<void> untilNoOtherDialog();
    orvane::Promise<void> boostersCheckBefore(std::shared_ptr<Level> level) override;
    orvane::Promise<bool> boosterBeforeGame(std::shared_ptr<Booster> booster);
    orvane::Promise<bool> boostersCheckIn(CGameRun& run) override;
    orvane::Promise<bool> boosterInGame(std::shared_ptr<Booster> booster, CGameRun& run);
    // Rejects "notFound" when the level has no script (or scripts are switched off).
    orvane::Promise<void> levelCheck(CGameRun& run) override;

    // The first booster of the player's list, of that kind, held, allowed on the level and not yet
    // introduced; none otherwise.
    std::shared_ptr<Booster> boosterDue(const Level& level, bool inGame);
    bool scriptRunning() const { return script_.has_value(); }

    void dispose() override;

protected:
    using Script = std::function<orvane::Promise<orvane::Value>(CGameRun&)>;
    using Cell = std::pair<int, int>;

    // The script of that name ("level_" + the level's index); none here.
    virtual Script findScript(const std::string& name);

    // The run's board screen as the scripts see it; none without board views.
    static IVGameTutorial* boardScreen(CGameRun& run);
    // A block of cells in screen pixels; empty without a board screen.
    static rt::Rectangle zoneOf(CGameRun& run, double left, double top, double width, double height);
    // A target looked up when its step shows: the screen's item of the first objective of that kind.
    static std::function<orvane::TutorialTarget()> objectiveTarget(std::weak_ptr<CGameRun> run, std::string_view kind);

    // The step restricts the board to the cells and ends with the run's next move; after it, whatever
    // the outcome, the restriction is lifted; then the overlay hides and the board's next idle ends it.
    orvane::Promise<orvane::Value> moveStep(std::weak_ptr<CGameRun> run, const std::string& id, std::vector<Cell> cells,
                                            rt::Rectangle zone);
    // A step the player taps away, around a zone or a looked-up target, or with none.
    orvane::Promise<orvane::Value> tapStep(const std::string& id, std::optional<orvane::TutorialTarget> target = {},
                                           std::function<orvane::TutorialTarget()> targetFn = {});
    // The overlay off, fulfilled with true.
    orvane::Promise<orvane::Value> hideStep();

private:
    // The introduction's dialog, closable or not by its button and by a tap outside.
    static void setClosable(const std::shared_ptr<orvane::VMiniGameDialog>& dialog, bool closable);
    std::shared_ptr<orvane::VMiniGameDialog> previewDialog() const;
    // Fulfilled once the task list has settled, and the preview too when one came up meanwhile;
    // take is given the preview as it shows.
    orvane::Promise<bool>
    untilSettled(const std::function<void(const std::shared_ptr<orvane::VMiniGameDialog>&)>& take);
    orvane::Promise<bool> boosterIntro(std::shared_ptr<Booster> booster,
                                       std::function<orvane::TutorialTarget()> selectTarget);
    // Puts the run back as it was before its script: no restriction, input on, the usual hint.
    static void releaseRun(const std::weak_ptr<CGameRun>& run);
    // A script still going when its level ends: the step on show is skipped.
    void abortScript();
    // Checks every RUN_CHECK_S seconds, until the script has settled, that its run still exists.
    void watchRun(std::weak_ptr<CGameRun> run, orvane::Deferred<void> outcome);

    // The run of the script in progress.
    std::optional<std::weak_ptr<CGameRun>> script_;
};

} // namespace match3
