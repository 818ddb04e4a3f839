/*
 * Shows a level's objectives above its boosters, with a button that starts the level. The booster
 * row and the button are built once in init, while setup binds the dialog to a run and can be
 * repeated for later runs, replacing the objectives each time. Resize stacks the parts from the
 * top down, and a press of the button passes the current level to the function given to setup.
 */
#include "match3/view/levels/VLevelPreviewDialog.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelResult.h"
#include "match3/view/levels/VLevelPreviewBoosters.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/controls/Button.h"

#include <algorithm>
#include <stdexcept>

namespace match3 {

namespace {

orvane::Log& log() {
    // Looked up on the first call and kept for the later ones.
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.view.levels.VLevelPreviewDialog"));
    return log;
}

} // namespace

VLevelPreviewDialog::VLevelPreviewDialog() {
    classNames.push_back("levels.level");
}

VLevelPreviewDialog::~VLevelPreviewDialog() = default;

void VLevelPreviewDialog::init() {
    VLevelBaseDialog::init();
    const auto theme = Match3Theme::of(*app());
    vboosters = addChild(theme->createLevelPreviewBoosters());
    play = theme->createButtonMain(app()->lang.t("lib.general.play"));
    play->click = [this] { return onPlay(); };
    addButton(play);
}

void VLevelPreviewDialog::setup(const Data& data) {
    // Refused before anything changes, so the dialog keeps its previous content.
    if (!data.crun)
        throw std::logic_error("VLevelPreviewDialog.setup: no run");
    // The last run's objectives go before that run does: they reach it while they are disposed.
    if (vobjectives) {
        vobjectives->removeFromParent(true);
        vobjectives.reset();
    }
    crun = data.crun;
    result = data.result;
    playFn = data.playFn;
    // Throws when there is no level, so the code below can use the level unchecked.
    setupLevel(data.level);
    if (Match3Theme::viewMakers().objectivesView) {
        vobjectives = Match3Theme::of(*app())->createVObjectivesDialogView(*crun);
    } else {
        // Without the board library's objectives the preview still offers Play.
        log().warn("setup: no objectives view for level", level->id);
        // An empty container stands in, so that adding, resizing and the next setup work the same
        // way in both cases.
        vobjectives = std::make_shared<orvane::Container>();
    }
    // Under the child that lies below the booster row.
    const int below = vboosters ? std::max(0, getChildIndex(vboosters.get()) - 1) : 0;
    // With the booster row at index 3 the objectives go in at 2, and the child that was there
    // moves up above them. The lower bound of 0 covers a row that is itself the lowest child.
    addChildAt(vobjectives, below);
    // A run that comes with a result offers a retry instead of a first play.
    if (play)
        play->setTextLabel(app()->lang.t(result ? "lib.general.retry" : "lib.general.play"));
    // The new objectives have no position or width yet. A dialog that already has a size lays them
    // out now; otherwise that waits for its first resize.
    if (w() > 0)
        resize(w(), h());
}

orvane::Promise<bool> VLevelPreviewDialog::playPreview() {
    return orvane::Promise<bool>::resolvedWith(true);
}

orvane::Promise<void> VLevelPreviewDialog::onPlay() {
    // Without a function the press does nothing and resolves at once.
    if (!playFn)
        return orvane::Promise<void>::resolvedWith();
    return playFn(level);
}

void VLevelPreviewDialog::resize(double width, double height) {
    VLevelBaseDialog::resize(width, height);
    const double left = style().paddingL;
    // A width of 600 with paddings of 20 on both sides leaves 560 for the objectives and the
    // boosters.
    const double inner = w() - style().paddingL - style().paddingR;
    double bottom = OBJECTIVES_Y;
    if (vobjectives) {
        vobjectives->setPosition(left, OBJECTIVES_Y);
        vobjectives->setW(inner);
        // Read after setW, since a new width can change the objectives' height. Without objectives
        // the boosters are measured from OBJECTIVES_Y.
        bottom = vobjectives->y() + vobjectives->h();
    }
    if (vboosters) {
        vboosters->setX(left);
        vboosters->setW(inner);
        vboosters->setY(bottom + BOOSTERS_GAP);
    }
}

} // namespace match3
