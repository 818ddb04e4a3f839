/*
 * Answers calls in place with settled promises. The inherited get, put, post and del all end in
 * request(), so overriding that one keeps them off the queue, the counter and the transport.
 */
#include "orvane/minigames/MiniGameServerLocal.h"

#include "orvane/Err.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameMember.h"

namespace orvane {

Promise<Value> MiniGameServerLocal::connection() {
    game->member->me()->memberId = "1";
    return Promise<Value>::resolvedWith(Value::object());
}

Promise<Value> MiniGameServerLocal::reportError(Value) {
    return Promise<Value>::rejectedWith(Err(Err::NETWORK_NOT_CONNECTED));
}

Promise<Value> MiniGameServerLocal::request(const std::string&, const std::string&, Value, const RequestOptions&) {
    return Promise<Value>::resolvedWith(Value::object());
}

} // namespace orvane
