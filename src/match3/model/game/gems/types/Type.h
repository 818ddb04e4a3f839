// A gem's kind: its registry key, the text matches compare, its look and its hooks. Each gem
// has its own Type object; empty texts stand for "none".
#pragma once

#include "match3/model/game/gems/types/MatchIds.h"
#include "orvane/utils/Value.h"

#include <string>
#include <string_view>

namespace match3 {

class BoardRun;
class Gem;

class Type {
public:
    // An empty variant takes the match.
    explicit Type(std::string type = {}, std::string match = {}, std::string variant = {});
    virtual ~Type() = default;
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

    std::string type;
    // Set once, when the kind is made: matchId is taken from it then.
    std::string match;
    std::string variant;
    MatchIds::Id matchId;
    // The kind that takes the gem's place: this one unless a subclass says otherwise.
    Type* respawnType = this;
    bool hasOnDamagedBehavior = false;
    bool hasOnDeathBehavior = false;
    // Generation may add random properties to gems of this kind.
    bool hasProperties = false;

    // Called by the gem controller at a hit, and when the hit's damage animation has finished.
    virtual void onDamaged(BoardRun& crun, Gem& gem);
    virtual void onDeath(BoardRun& crun, Gem& gem);
    virtual const char* className() const { return "Type"; }
    std::string toString() const;
    // The gem's template as written back to a level document.
    virtual orvane::Value toJSON(const Gem& gem) const;
};

} // namespace match3
