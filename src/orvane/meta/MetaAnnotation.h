// An annotation of a class or property: a name and ordered key/text arguments, as the mapper reads them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane {

struct MetaAnnotation {
    using Arguments = std::vector<std::pair<std::string, std::string>>;

    std::string name;
    Arguments arguments;

    // The first argument with this key, or nullptr.
    const std::string* argument(std::string_view key) const {
        for (const auto& [k, v] : arguments) {
            if (k == key) {
                return &v;
            }
        }
        return nullptr;
    }
};

} // namespace orvane
