// A named set of attachments, each under its slot and its own name.
#pragma once
#include "runtime/skeleton/Attachment.h"
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace rt {

struct Skin {
    std::string name;
    std::map<std::pair<int, std::string>, std::shared_ptr<Attachment>, std::less<>> attachments;

    // Null when the skin has none of that name for the slot.
    const Attachment* find(int slot, std::string_view attachment) const {
        auto it = attachments.find(std::pair<int, std::string>(slot, std::string(attachment)));
        return it == attachments.end() ? nullptr : it->second.get();
    }
};

} // namespace rt
