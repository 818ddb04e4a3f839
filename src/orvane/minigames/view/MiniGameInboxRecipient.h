// A recipient chosen for a new inbox message, as the theme shows it on its chip.
#pragma once

#include <string>

namespace orvane {

class MiniGameInboxRecipient {
public:
    virtual ~MiniGameInboxRecipient() = default;

    std::string name;
};

} // namespace orvane
