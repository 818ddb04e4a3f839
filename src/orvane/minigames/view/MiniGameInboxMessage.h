// An inbox message as the theme reads it when it styles a row: whether the member has read it.
// The community library's message record builds on it.
#pragma once

namespace orvane {

class MiniGameInboxMessage {
public:
    virtual ~MiniGameInboxMessage() = default;

    bool isNew = false;
};

} // namespace orvane
