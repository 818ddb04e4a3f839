// The schema as numbered steps; a database at version n gets the steps after n, each in its own transaction.
#pragma once

#include <string_view>
#include <vector>

namespace devserver {

class Migrations {
public:
    // Step i (from 0) takes the schema from version i to i + 1; never edit a step once released, add one.
    static const std::vector<std::string_view>& steps();
};

} // namespace devserver
