// One member of a guild, or one player who asked to join it: who, their points and their rights
// level. A plain record filled from the guild replies; a game may subclass it for fields of its own.
#pragma once

#include "orvane/meta/MetaClass.h"

#include <cstdint>
#include <string>

namespace orvane {

class MiniGameGuildMember {
public:
    static constexpr std::uint32_t RIGHTS_MEMBER = 0;
    // May invite.
    static constexpr std::uint32_t RIGHTS_CONFIRMED = 1;
    // An administrator.
    static constexpr std::uint32_t RIGHTS_RIGHTHAND = 2;
    static constexpr std::uint32_t RIGHTS_CHIEF = 3;

    virtual ~MiniGameGuildMember() = default;

    std::string memberId;
    std::string pseudo;
    double points = 0;
    std::uint32_t rights = RIGHTS_MEMBER;
    // Counters the server keeps for the game.
    std::uint32_t sent = 0;
    std::uint32_t received = 0;

    static const MetaClass& metaClass();
};

} // namespace orvane
