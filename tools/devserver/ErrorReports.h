// The stored error reports as a person reads them: one object a report, oldest first, with the fields
// that tell reports apart and the length of the report text instead of the text itself. Runs inside
// the caller's transaction.
#pragma once

#include "devserver/Database.h"

#include <nlohmann/json_fwd.hpp>

namespace devserver {

class ErrorReports {
public:
    explicit ErrorReports(Database& db) : db_(db) {}

    // [{"id", "memberId", "title", "build", "device", "screen", "errorLength"}, ...]; a field the client
    // did not send is null.
    nlohmann::ordered_json list();

private:
    Database& db_;
};

} // namespace devserver
