// The list of the players waiting for an answer to their join request: rows of 140 from the
// theme, each with accept and reject; a tap on a row elsewhere opens the player's profile when
// the list has a function for it.
#pragma once

#include "orvane/minigames/view/VMiniGameGuildRequestList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvane {

class InfiniteList;
class MiniGameGuildMember;

namespace community {

class VMiniGameGuildRequestList : public orvane::VMiniGameGuildRequestList {
public:
    using MemberFn = std::function<void(const std::shared_ptr<MiniGameGuildMember>&)>;
    static constexpr std::uint32_t ROW_HEIGHT = 140;

    struct Data {
        std::vector<std::shared_ptr<MiniGameGuildMember>> requests;
        MemberFn acceptFn;
        MemberFn rejectFn;
        MemberFn profileFn;
    };

    explicit VMiniGameGuildRequestList(MiniGame* game);

    using Container::setup;
    void setup(const Data& data);
    void resize(double width, double height) override;

    // The request the list item stands for, or none.
    std::shared_ptr<MiniGameGuildMember> requestAt(const Value& item) const;

    std::vector<std::shared_ptr<MiniGameGuildMember>> requests;
    MemberFn acceptFn;
    MemberFn rejectFn;
    MemberFn profileFn;

    std::shared_ptr<InfiniteList> list;
};

} // namespace community
} // namespace orvane
