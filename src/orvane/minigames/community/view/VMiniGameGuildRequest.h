// One join request in the request list: the player's pseudo and points with accept and reject
// buttons, whose taps stay on the row (no profile opens) and call the list's functions.
#pragma once

#include "orvane/minigames/view/VMiniGameGuildRequestPlain.h"

#include <functional>
#include <memory>

namespace orvane {

class MiniGameGuildMember;

namespace community {

class VMiniGameGuildRequest : public VMiniGameGuildRequestPlain {
public:
    using MemberFn = std::function<void(const std::shared_ptr<MiniGameGuildMember>&)>;
    // The record a list item stands for.
    using MemberOf = std::function<std::shared_ptr<MiniGameGuildMember>(const Value& item)>;

    void addAccept(const std::shared_ptr<Button>& button) override;
    void addReject(const std::shared_ptr<Button>& button) override;
    void setData(const Value& item) override;
    void setMember(const std::shared_ptr<MiniGameGuildMember>& shown);

    std::shared_ptr<MiniGameGuildMember> member;
    MemberFn acceptFn;
    MemberFn rejectFn;
    MemberOf memberOf;
};

} // namespace community
} // namespace orvane
