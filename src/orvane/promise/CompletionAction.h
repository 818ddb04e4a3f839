// How a promise settled: fulfilled with a value or rejected with a reason.
#pragma once

#include <string_view>

namespace orvane {

enum class CompletionAction { FULFILL, REJECT };

// "fulfill" or "reject".
constexpr std::string_view toString(CompletionAction action) {
    return action == CompletionAction::FULFILL ? "fulfill" : "reject";
}

} // namespace orvane
