/*
 * Lists the stored reports as JSON rows in id order, reading only the length of each error text.
 */
#include "devserver/ErrorReports.h"

#include <nlohmann/json.hpp>

namespace devserver {

nlohmann::ordered_json ErrorReports::list() {
    using Json = nlohmann::ordered_json;
    // The cast makes length count bytes; on a text value it would count characters and stop at the
    // first NUL.
    auto st = db_.prepare("SELECT id, member_id, title, build, device, screen, length(CAST(error AS BLOB)) "
                          "FROM error_reports ORDER BY id");
    Json out = Json::array();
    // Keeps SQL NULL apart from an empty text.
    const auto text = [&st](int column) -> Json { return st.isNull(column) ? Json() : Json(st.text(column)); };
    while (st.step())
        out.push_back({{"id", st.integer(0)},
                       {"memberId", text(1)},
                       {"title", text(2)},
                       {"build", text(3)},
                       {"device", text(4)},
                       {"screen", text(5)},
                       {"errorLength", st.isNull(6) ? Json() : Json(st.integer(6))}});
    return out;
}

} // namespace devserver
