/*
 * Runs the dialogs and transitions around playing a level: preview, coin flight, rating prompt,
 * sharing a beaten friend, and the move between level list and game. The main path goes from
 * showLevel to showLevelDialog, which loads the level, sets up the preview, waits on a deferred
 * choice and passes the chosen level to CGame. Callbacks can run long after the call that made
 * them, so the preview path holds its dialog weakly and tests a life token before touching this
 * object. Collaborators are reached through cmain, and casts to their concrete classes decide
 * whether a step throws or is skipped.
 */
#include "match3/viewcontroller/levels/VCLevels.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/app/M3Error.h"
#include "match3/controller/app/seams/ICTutorialScripts.h"
#include "match3/controller/app/seams/IVCMainScreen.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/seams/ICPlayerBoosters.h"
#include "match3/controller/levels/CGame.h"
#include "match3/controller/levels/CLevels.h"
#include "match3/controller/player/CPlayer.h"
#include "match3/controller/player/CPlayerBoosters.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelNext.h"
#include "match3/model/levels/LevelResult.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/DataBoosters.h"
#include "match3/view/levels/VLevelBeatFriendDialog.h"
#include "match3/view/levels/VLevelPreviewBoosters.h"
#include "match3/view/levels/VLevelPreviewDialog.h"
#include "match3/view/levels/VLevelResultDialog.h"
#include "match3/view/player/VBooster.h"
#include "match3/view/theme/Match3Theme.h"
#include "match3/viewcontroller/player/VCPlayerBoosters.h"
#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/seams/IMiniGameFacebook.h"
#include "orvane/promise/Deferred.h"
#include "orvane/promise/Reason.h"
#include "runtime/tween/Animatable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace match3 {

namespace {

using orvane::Promise;
using orvane::Reason;
using Next = std::shared_ptr<LevelNext>;

orvane::Log& log() {
    // The reference is bound on first use, so later calls skip the lookup by name.
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.viewcontroller.levels.VCLevels"));
    return log;
}

} // namespace

// Callers use the reference without a check of their own: an app whose UI is null or not a
// MiniGameUI ends in a logic_error here. Code inside dialog callbacks casts app->ui itself instead
// and skips the hiding when the cast fails.
orvane::MiniGameUI& VCLevels::host() const {
    auto* ui = dynamic_cast<orvane::MiniGameUI*>(cmain->ui.get());
    if (!ui)
        throw std::logic_error("VCLevels: the app has no dialogs");
    return *ui;
}

std::shared_ptr<VLevelPreviewDialog> VCLevels::createVLevelDialog() {
    return Match3Theme::of(*cmain)->createDialog<VLevelPreviewDialog>();
}

std::shared_ptr<VLevelResultDialog> VCLevels::createVLevelResult() {
    return Match3Theme::of(*cmain)->createDialog<VLevelResultDialog>();
}

std::shared_ptr<VLevelBeatFriendDialog> VCLevels::createVLevelBeatFriend() {
    return Match3Theme::of(*cmain)->createDialog<VLevelBeatFriendDialog>();
}

// A null level throws directly, while an unpublished one gives a rejected promise, so callers have
// to expect both kinds of failure.
Promise<Next> VCLevels::showLevel(std::shared_ptr<Level> level) {
    if (!level)
        throw std::logic_error("showLevel: no level");
    // A level of no episode counts as not published.
    if (level->published())
        return showLevelDialog(level, nullptr);
    log().info("showLevel: not published yet:", level->id);
    // Throwing inside the handler turns the answered alert into a rejection with NOT_READY. The
    // Next return type is there only so that both branches yield the same promise type.
    return host().showAlert(lang().t("levels.wip.text"), lang().t("levels.wip.title")).then([](bool) -> Next {
        throw Reason(orvane::Err::NOT_READY);
    });
}

// Returns the promise of the whole play, not just of the dialog: it settles after the level chosen
// here has gone through CGame, or with the reason why no level was chosen.
Promise<Next> VCLevels::showLevelDialog(std::shared_ptr<Level> level, std::shared_ptr<LevelResult> result) {
    if (!level)
        throw std::logic_error("showLevelDialog: no level");
    log().info("showLevelDialog:", level->id);
    // Bridges the dialog's callbacks to the returned promise. Play resolves it with the level,
    // closing rejects it with CANCELLED, and a failure while loading or setting up rejects it with
    // that failure.
    orvane::Deferred<std::shared_ptr<Level>> chosen;
    std::weak_ptr<void> life = lifeToken();
    loadLevelPreview(level)
        .then([this, life, level, result, chosen](const std::shared_ptr<Level>&) {
            // Loading is asynchronous, so this object may be gone by now. The token is tested
            // before any member is read, and the throw reaches chosen through the otherwise at the
            // end of the chain.
            if (life.expired())
                throw Reason(orvane::Err::REBOOTING);
            CMain* app = cmain;
            auto dialog = host().getDialog<VLevelPreviewDialog>([this] { return createVLevelDialog(); });
            vlevelDialog = dialog;
            dialog->isModal = true;
            VLevelPreviewDialog::Data data;
            // The run is created for the preview, before the player has decided to play. Only the
            // level, not this run, is passed on to playLevel later.
            data.crun = app->cgame->createGame(level);
            data.level = level;
            data.result = result;
            std::weak_ptr<VLevelPreviewDialog> weak = dialog;
            // Captures the app pointer and a weak dialog rather than this, so the function does
            // not depend on the view-controller still existing when Play is tapped.
            data.playFn = [app, weak, chosen](const std::shared_ptr<Level>& played) {
                // The lives gate runs at Play; without a life the preview stays for another tap.
                return app->cplayer->withLives().then(
                    [app, weak, chosen, played](bool) {
                        if (const auto shown = weak.lock())
                            if (auto* ui = dynamic_cast<orvane::MiniGameUI*>(app->ui.get()))
                                ui->hideDialog(shown, false).done();
                        chosen.resolve(played);
                    },
                    [played](const Reason& refused) {
                        // The refusal is handled here and not passed on, so the promise given to
                        // the dialog does not fail and chosen stays open. The player can tap Play
                        // again or close the preview.
                        log().info("showLevelDialog: no play of", played->id, refused.toString());
                    });
            };
            dialog->setup(data);
            // The booster row: this level's before-game boosters, held or not.
            const auto& row = dialog->vboosters;
            // The row is emptied and hidden first, because the dialog may have been used for
            // another level. It becomes visible only when a booster is added: with three boosters
            // of which one passes the filter it shows one, and with none it stays hidden.
            if (row) {
                row->cleanup();
                row->setVisible(false);
                auto* vcboosters = dynamic_cast<VCPlayerBoosters*>(app->vcboosters.get());
                auto* cboosters = dynamic_cast<CPlayerBoosters*>(&app->cboosters());
                if (vcboosters && cboosters) {
                    for (const auto& booster : level->boosters) {
                        // Null entries, boosters that are not for use before the game, and those
                        // not allowed on this level are passed over.
                        if (!booster || !booster->isBeforeGame() || !DataBoosters::isAllowedOnLevel(*booster, *level))
                            continue;
                        VBooster::Data click;
                        // A tap goes straight to the boosters controller, which either toggles the
                        // booster or starts a purchase; the preview takes no part in that choice.
                        click.clickFn = [cboosters](const std::shared_ptr<Booster>& tapped) {
                            return cboosters->toggleOrPurchaseBooster(tapped);
                        };
                        row->addVBooster(vcboosters->createVBooster(booster, false, click));
                        row->setVisible(true);
                    }
                }
            }
            // Removes the listener left by an earlier preview. Otherwise closing this dialog would
            // also run the old one, which unloads the earlier level and rejects the earlier
            // choice. A slot of 0 means that no listener is registered.
            if (previewClosedSlot)
                dialog->signalClosed.remove(previewClosedSlot);
            // The slot reset and the unload touch this object, so they wait on the token. The
            // rejection does not, so whoever waits on chosen is told even when the view-controller
            // is gone.
            previewClosedSlot = dialog->signalClosed.addOnce([this, life, level, chosen] {
                if (!life.expired()) {
                    previewClosedSlot = 0;
                    unloadLevel(level);
                }
                chosen.reject(Reason(orvane::Err::CANCELLED));
            });
            Match3Theme::of(*app)->dialogAutoSize(*dialog);
            // Listeners get a dialog that is set up and sized but not yet shown, so they can still
            // change it before it appears.
            signalPreviewShown.dispatch(dialog);
            host()
                .showDialog(dialog, false)
                .then([app, weak, level, life](const std::shared_ptr<orvane::VMiniGameDialog>&) {
                    const auto shown = weak.lock();
                    if (!shown || life.expired())
                        return;
                    // Order matters: the dialog is shown, then its preview plays, and only then
                    // does the booster tutorial check run. A failure in the last two is logged and
                    // leaves chosen alone, so the player can still press Play.
                    shown->playPreview()
                        .then([app, level, life](bool) {
                            if (!life.expired())
                                return app->ctutorial().boostersCheckBefore(level);
                            return Promise<void>::resolvedWith();
                        })
                        .otherwise([](const Reason& failure) {
                            log().warn("showLevelDialog: the booster tutorial failed", failure.toString());
                        });
                })
                .done();
        })
        .otherwise([chosen](const Reason& failure) { chosen.reject(failure); });
    // The choice is turned into play here, outside the dialog's own chain. The token is tested
    // again, since the player may have kept the preview open for any length of time.
    return chosen.promise().then(
        [this, life](const std::shared_ptr<Level>& played) -> Promise<Next> {
            if (life.expired())
                throw Reason(orvane::Err::REBOOTING);
            auto* game = dynamic_cast<CGame*>(cmain->cgame.get());
            if (!game)
                throw std::logic_error("showLevelDialog: the app has no level play flow");
            return game->playLevel(played);
        },
        [this, life, level](const Reason& reason) -> Promise<Next> {
            log().info("showLevelPreview: aborted", level->id, reason.toString());
            if (!life.expired())
                unloadLevel(level);
            // Thrown again unchanged, so the caller can tell a closed preview (CANCELLED) from a
            // failed load.
            throw reason;
        });
}

// Resolves with true in either case; only the timing differs. A missing result or 0 coins resolves
// at once, while 5 coins resolve when their flight has ended.
Promise<bool> VCLevels::showLevelSuccess(std::shared_ptr<LevelResult> result) {
    if (!result || result->coins == 0)
        return Promise<bool>::resolvedWith(true);
    auto flight = Match3Theme::of(*cmain)->flyCoinsTo(result->coins);
    return Promise<bool>::delayTween(flight, true);
}

// Decides whether to ask for a rating, and gives the same result back either way. Only a success
// on a level whose index has reached the configured start is due: with rating.level at 10, index 9
// is not asked and index 10 is.
Promise<std::shared_ptr<LevelResult>> VCLevels::playLevelEnd(std::shared_ptr<LevelResult> result) {
    const orvane::Value& config = cmain->config;
    bool due = false;
    if (result && result->isSuccess() && result->level && config.is_object()) {
        const auto rating = config.find("rating");
        if (rating != config.end() && rating->is_object()) {
            const auto at = rating->find("level");
            // A rating object without a numeric level starts at 0, whereas a config without a
            // rating object turns the prompt off altogether.
            const double from = at != rating->end() && at->is_number() ? at->get<double>() : 0;
            due = result->level->index() >= from;
        }
    }
    if (!due)
        return Promise<std::shared_ptr<LevelResult>>::resolvedWith(std::move(result));
    // Both handlers return the result, so a failed prompt is only logged and the end of the level
    // carries on.
    return host().showRating().then([result](const orvane::Value&) { return result; },
                                    [result](const Reason& failure) {
                                        log().warn("playLevelEnd: the rating prompt failed", failure.toString());
                                        return result;
                                    });
}

// Adds no step between levels: next comes back already resolved, null included.
Promise<Next> VCLevels::playLevelNext(Next next) {
    return Promise<Next>::resolvedWith(std::move(next));
}

// Resolves with true after a share or tweet has gone through and with false when the dialog is
// closed or there is no level to show; a failed load rejects.
Promise<bool> VCLevels::showLevelBeatFriend(std::shared_ptr<LevelResult> result) {
    if (!result || !result->level)
        return Promise<bool>::resolvedWith(false);
    // The placeholder is written into the result itself, not a copy. That is why data.friend_ can
    // be dereferenced further down, and shareFriendBeaten sees the same friend.
    if (!result->friend_) {
        auto placeholder = std::make_shared<orvane::FacebookFriend>();
        placeholder->id = PLACEHOLDER_FRIEND_ID;
        placeholder->name = PLACEHOLDER_FRIEND_NAME;
        result->friend_ = std::move(placeholder);
    }
    std::weak_ptr<void> life = lifeToken();
    orvane::Deferred<bool> outcome;
    loadLevelBeatFriend(result)
        .then([this, life, result, outcome](const std::shared_ptr<Level>&) {
            if (life.expired())
                throw Reason(orvane::Err::REBOOTING);
            auto dialog = host().getDialog<VLevelBeatFriendDialog>([this] { return createVLevelBeatFriend(); });
            vlevelBeatFriend = dialog;
            std::weak_ptr<VLevelBeatFriendDialog> weak = dialog;
            CMain* app = cmain;
            // One body for both buttons, with tweet picking the channel. Hiding and resolving
            // happen only after the share succeeds; a failure goes back through the returned
            // promise, leaving the dialog open and the outcome unsettled.
            auto shared = [this, app, weak, result, outcome](bool tweet) {
                return shareFriendBeaten(result, tweet).then([app, weak, outcome] {
                    if (const auto shown = weak.lock())
                        if (auto* ui = dynamic_cast<orvane::MiniGameUI*>(app->ui.get()))
                            ui->hideDialog(shown, false).done();
                    outcome.resolve(true);
                });
            };
            VLevelBeatFriendDialog::Data data;
            data.level = result->level;
            if (cmain->facebook)
                data.me = cmain->facebook->me();
            data.friend_ = *result->friend_;
            data.shareFn = [shared] { return shared(false); };
            data.tweetFn = [shared] { return shared(true); };
            dialog->setup(data);
            dialog->signalClosed.addOnce([outcome] { outcome.resolve(false); });
            Match3Theme::of(*app)->dialogAutoSize(*dialog);
            // The beaten animation starts only once showing has finished, and is skipped if the
            // dialog has gone by then.
            host()
                .showDialog(dialog, false)
                .then([weak](const std::shared_ptr<orvane::VMiniGameDialog>&) {
                    if (const auto shown = weak.lock())
                        shown->playBeaten().done();
                })
                .done();
        })
        .otherwise([outcome](const Reason& failure) { outcome.reject(failure); });
    return outcome.promise();
}

Promise<void> VCLevels::shareFriendBeaten(std::shared_ptr<LevelResult> result, bool tweet) {
    const auto& facebook = cmain->facebook;
    // A missing network, result or level rejects as cancelled, so the dialog sees it like any
    // other share that did not happen.
    if (!facebook || !result || !result->level)
        return Promise<void>::rejectedWith(std::string(orvane::Err::CANCELLED));
    const Level& level = *result->level;
    // The score is held at 0 or more and loses its fraction before it becomes text: 1234.9 gives
    // "1234" and -5 gives "0".
    const orvane::Value params{{"level", level.id},
                               {"score", std::to_string(static_cast<long long>(std::max(0.0, level.score)))}};
    const std::string text = lang().t("lib.levels.friendBeaten.text", params);
    const orvane::Value& config = cmain->config;
    // A config that is not an object yields end(), the same as a key that is not found, so the
    // next test covers both. A missing or non-text mainUrl leaves the link empty.
    const auto main = config.is_object() ? config.find("mainUrl") : config.end();
    const std::string url = main != config.end() && main->is_string() ? main->get<std::string>() : std::string();
    // A tweet carries only text and link, so it returns before the picture and recipient are
    // worked out. The empty handler drops the value to give a Promise<void>.
    if (tweet)
        return facebook->tweet(SHARE_TYPE, text, url).then([](bool) {});
    const std::string picture = facebook->publicUrl() + SHARE_PICTURE + facebook->publicParams();
    // Without a friend the share names no recipient, and it is up to the share call to deal with
    // that.
    const std::optional<std::string> to =
        result->friend_ ? std::optional<std::string>(result->friend_->id) : std::nullopt;
    return facebook->share(SHARE_TYPE, lang().t("lib.levels.friendBeaten.title"), text, url, picture, to)
        .then([](const orvane::Value&) {});
}

// Shows nothing to the player: it logs, accepting a null level, and resolves with true.
Promise<bool> VCLevels::showLevelOutOfReach(std::shared_ptr<Level> level) {
    log().warn("showLevelOutOfReach:", level ? level->toString() : std::string("none"));
    return Promise<bool>::resolvedWith(true);
}

// Returns true at once without waiting for the alert. The out-of-reach step follows when the alert
// is answered, provided this object still exists; text is used before the return, so the later
// handler does not need it.
Promise<bool> VCLevels::alertThenOutOfReach(std::shared_ptr<Level> level, const char* text) {
    std::weak_ptr<void> life = lifeToken();
    host()
        .showAlert(lang().t(text))
        .then([this, life, level](bool) {
            if (!life.expired())
                showLevelOutOfReach(level).done();
        })
        .done();
    return Promise<bool>::resolvedWith(true);
}

Promise<bool> VCLevels::showLevelLocked(std::shared_ptr<Level> level) {
    return alertThenOutOfReach(std::move(level), "lib.levels.unavailable.locked");
}

Promise<bool> VCLevels::showLevelWIP(std::shared_ptr<Level> level) {
    return alertThenOutOfReach(std::move(level), "lib.levels.unavailable.wip");
}

Promise<void> VCLevels::transitionLevelListToGame(std::shared_ptr<IVGame> vgame) {
    // Open dialogs are hidden before the game screen comes in, so that none stays over the board.
    host().hideAllDialogs();
    return cmain->vcmain().showGame(std::move(vgame));
}

Promise<void> VCLevels::transitionGameToLevelList() {
    return cmain->vcmain().hideGame();
}

// Every load below passes through here. An app without a CLevels throws at once instead of
// rejecting the promise.
Promise<std::shared_ptr<Level>> VCLevels::loadLevel(std::shared_ptr<Level> level) {
    auto* levels = dynamic_cast<CLevels*>(cmain->clevels.get());
    if (!levels)
        throw std::logic_error("VCLevels: the app has no levels controller");
    return levels->loadLevelData(std::move(level));
}

Promise<std::shared_ptr<Level>> VCLevels::loadLevelPreview(std::shared_ptr<Level> level) {
    return loadLevel(std::move(level));
}

// A missing result is passed on as a null level, leaving the answer to loadLevelData;
// loadLevelBeatFriend does the same.
Promise<std::shared_ptr<Level>> VCLevels::loadLevelResult(std::shared_ptr<LevelResult> result) {
    return loadLevel(result ? result->level : nullptr);
}

Promise<std::shared_ptr<Level>> VCLevels::loadLevelBeatFriend(std::shared_ptr<LevelResult> result) {
    return loadLevel(result ? result->level : nullptr);
}

// Nothing is released here. Closing a preview calls this from the close listener and again from
// the rejection handler, so a body added here has to accept a repeat for the same level.
void VCLevels::unloadLevel(std::shared_ptr<Level>) {}

} // namespace match3
