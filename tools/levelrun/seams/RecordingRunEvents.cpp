/*
 * Turns engine callbacks into log entries made of a name and short arguments. The two logs are
 * independent: onMovesFound() writes to the search log, the other callbacks to the event log, and
 * a callback whose log is null returns before it formats anything. Both logs are borrowed
 * pointers, so they must outlive this object.
 */
#include "levelrun/seams/RecordingRunEvents.h"

#include "levelrun/CodeUtils.h"
#include "levelrun/EventLog.h"
#include "levelrun/MoveTokens.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/GridRect.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/Wall.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/deaths/Death.h"
#include "match3/model/game/gems/properties/Property.h"
#include "match3/model/game/gems/spawns/Spawn.h"
#include "match3/model/game/moves/Move.h"

namespace levelrun {

using orvane::Value;

namespace {

// Position first, then size: a rectangle 9 wide and 7 high ends in "9x7".
std::string rect(const match3::GridRect& r) {
    return CodeUtils::at(r.x, r.y) + " " + std::to_string(r.width) + "x" + std::to_string(r.height);
}

} // namespace

void RecordingRunEvents::onKill(const match3::Gem& gem, const match3::Death& death, bool dies) {
    if (events_ == nullptr)
        return;
    // The killer is held weakly, so "by none" covers both a death without a killer and a killer
    // that has since been destroyed.
    const std::shared_ptr<match3::Gem> killer = death.killedBy.lock();
    events_->record("engine.kill", {death.className(), CodeUtils::at(gem), CodeUtils::gem(gem),
                                    killer ? "by " + CodeUtils::at(*killer) : std::string("by none"),
                                    dies ? std::string("dies") : "lives " + std::to_string(gem.hp)});
}

void RecordingRunEvents::onSpawn(const match3::Gem& gem, const match3::Spawn& spawn) {
    if (events_ != nullptr)
        events_->record("engine.spawn", {spawn.className(), CodeUtils::at(gem), CodeUtils::gem(gem)});
}

// A property without a gem is logged by class name alone, so an entry has either one argument or
// three.
void RecordingRunEvents::onPowerFired(const match3::Property& property) {
    if (events_ == nullptr)
        return;
    Value args = {property.className()};
    if (property.gem != nullptr) {
        args.push_back(CodeUtils::at(*property.gem));
        args.push_back(CodeUtils::gem(*property.gem));
    }
    events_->record("engine.powerFired", std::move(args));
}

// The layer is read at the time of the call: the entry shows what the cell holds now, or "none"
// when it holds no layer.
void RecordingRunEvents::onLayerPeeled(const match3::Cell& cell) {
    if (events_ != nullptr)
        events_->record("engine.layerPeeled",
                        {CodeUtils::at(&cell), cell.layer ? CodeUtils::layer(*cell.layer) : std::string("none")});
}

void RecordingRunEvents::onLayerRemoved(const match3::Cell& cell) {
    if (events_ != nullptr)
        events_->record("engine.layerRemoved", {CodeUtils::at(&cell)});
}

// A wall is identified by its two end points, written in the same order as in onWallRemoved(), so
// hits and the removal of one wall can be matched in the log.
void RecordingRunEvents::onWallHit(const match3::Wall& wall) {
    if (events_ != nullptr)
        events_->record("engine.wallHit", {CodeUtils::at(wall.fx, wall.fy), CodeUtils::at(wall.tx, wall.ty),
                                           "lives " + std::to_string(wall.lives)});
}

void RecordingRunEvents::onWallRemoved(const match3::Wall& wall) {
    if (events_ != nullptr)
        events_->record("engine.wallRemoved", {CodeUtils::at(wall.fx, wall.fy), CodeUtils::at(wall.tx, wall.ty)});
}

// The failure text is added only when there is one: success on the third attempt gives just "done"
// and "attempts 3".
void RecordingRunEvents::onShuffle(bool done, unsigned attempts, const std::string& failure) {
    if (events_ == nullptr)
        return;
    Value args = {done ? "done" : "failed", "attempts " + std::to_string(attempts)};
    if (!failure.empty())
        args.push_back(failure);
    events_->record("engine.shuffle", std::move(args));
}

void RecordingRunEvents::onCameraMove(const match3::GridRect& from, const match3::GridRect& to) {
    if (events_ != nullptr)
        events_->record("engine.cameraMove", {rect(from), "to", rect(to)});
}

void RecordingRunEvents::onIdle() {
    if (events_ != nullptr)
        events_->record("engine.idle");
}

// Writes one entry per move, in the order received. An empty list still leaves a single "none", so
// a search that found nothing can be told from one that was not logged. Null entries are skipped.
void RecordingRunEvents::onMovesFound(const std::vector<std::shared_ptr<match3::Move>>& moves) {
    if (search_ == nullptr)
        return;
    if (moves.empty())
        search_->record("search", {"none"});
    for (const auto& move : moves)
        if (move)
            search_->record("search", {move->priority, MoveTokens::text(*move)});
}

} // namespace levelrun
