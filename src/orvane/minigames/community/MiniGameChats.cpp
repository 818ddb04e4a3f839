/*
 * Keeps the guild chat current by polling "/chats", and sends the player's messages through the
 * same request queue. Each reply is merged into the timeline, which raises the latestId that the
 * next request carries. After a poll, a timer set from the chat's age and visibility starts the
 * next one, until the chain number changes or polling ends. Asynchronous callbacks check a life
 * token before they touch this object.
 */
#include "orvane/minigames/community/MiniGameChats.h"

#include "orvane/Err.h"
#include "orvane/communication/RequestOptions.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameErrors.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/community/MiniGameChat.h"
#include "orvane/minigames/community/MiniGameChatEvent.h"
#include "orvane/minigames/community/MiniGameChatEventGuild.h"
#include "orvane/minigames/view/MiniGameChatMessage.h"
#include "orvane/utils/JSONUtils.h"

#include <algorithm>

namespace orvane {

namespace {

Log& log() {
    static Log& instance = Log::use(LogClass("orvane.minigames.MiniGameChats"));
    return instance;
}

} // namespace

MiniGameChats::MiniGameChats(MiniGame* game) : MiniGameController(game), chat(std::make_shared<MiniGameChat>()) {}

MiniGameChats::~MiniGameChats() {
    clearWait();
}

// Replaces the whole chat, so latestId returns to 0 and isLoaded to false; listeners on the old
// chat's signals do not carry over.
void MiniGameChats::reset() {
    chat = std::make_shared<MiniGameChat>();
}

// Marks items read on hiding as well as on showing. Showing restarts a running poll chain, so the
// view need not wait out a delay chosen while hidden; a stopped chain stays stopped.
void MiniGameChats::setVisible(bool visible) {
    visible_ = visible;
    chat->markAllRead();
    if (visible && polling_)
        startPolling();
}

void MiniGameChats::startPolling() {
    stopPolling();
    polling_ = true;
    poll(chain_);
}

// Raising chain_ makes callbacks of the old chain drop out, so two chains never schedule side by
// side. A request already under way is not cancelled, and its reply is still merged.
void MiniGameChats::stopPolling() {
    ++chain_;
    polling_ = false;
    clearWait();
}

void MiniGameChats::poll(std::uint64_t chain) {
    std::weak_ptr<void> life = lifeToken();
    load().then(
        [this, life, chain](const Value&) {
            if (!life.expired() && chain == chain_)
                wait(chain, getDelay(true));
        },
        [this, life, chain](const Reason& reason) {
            if (life.expired() || chain != chain_)
                return;
            // A cancellation or a missing guild ends the chain until startPolling is called again;
            // other failures are retried after the failure delay.
            if (reason.isCancellation() || MiniGameErrors::getErrorType(reason) == NO_GUILD) {
                log().info("poll: stopped,", reason.toString());
                polling_ = false;
                return;
            }
            wait(chain, getDelay(false));
        });
}

void MiniGameChats::wait(std::uint64_t chain, double ms) {
    clearWait();
    std::weak_ptr<void> life = lifeToken();
    waitTimer_ = rt::Loop::current().setTimeout(ms, [this, life, chain] {
        if (life.expired() || chain != chain_)
            return;
        // The timer has fired, so its id is forgotten before the next poll and clearWait won't
        // clear a spent one.
        waitTimer_ = 0;
        poll(chain);
    });
}

void MiniGameChats::clearWait() {
    if (waitTimer_ != 0)
        rt::Loop::current().clearTimer(waitTimer_);
    waitTimer_ = 0;
}

Promise<Value> MiniGameChats::load() {
    std::weak_ptr<void> life = lifeToken();
    return send().then([this, life](const Value& data) {
        // Runs after send has merged the reply, so items of the first poll are created while
        // isLoaded is still false and do not count as new. The flag is set before the signal so
        // that listeners already see it.
        if (!life.expired() && !chat->isLoaded) {
            chat->isLoaded = true;
            chat->signalLoaded.dispatch();
        }
        return data;
    });
}

Promise<Value> MiniGameChats::post(const std::string& message) {
    return send(Value{{"m", message}});
}

// Requests run one at a time. The id is read when the turn starts, not when it is queued: if a
// poll raises latestId from 40 to 42, a post waiting behind it sends 42.
Promise<Value> MiniGameChats::send(Value params) {
    // Must be read before params is moved into the lambda. Only posts show network errors; polls
    // fail quietly.
    const bool isPost = params.is_object();
    std::weak_ptr<void> life = lifeToken();
    auto turn = [this, life, isPost, params = std::move(params)]() mutable -> Promise<Value> {
        if (life.expired())
            return Promise<Value>::rejectedWith(Err::CANCELLED);
        if (!game->server)
            return Promise<Value>::rejectedWith(Err(Err::NOT_READY, "no REST client"));
        Value fields = params.is_object() ? params : Value::object();
        fields["id"] = chat->latestId;
        const auto options = RequestOptions::create().timeout(REQUEST_TIMEOUT).showNetworkError(isPost);
        return game->server->post("/chats", fields, options).then([this, life](const Value& data) -> Value {
            if (!data.is_object())
                throw Err(Err::REQUEST_INVALID_DATA, Value{{"path", "/chats"}});
            if (!life.expired())
                handleResponse(data);
            return data;
        });
    };
    Promise<Value> request = requests_.then(std::move(turn));
    // The queue's tail swallows the failure so that the next turn still runs, while the caller's
    // promise keeps it.
    requests_ = request.then([] {}, [](const Reason&) {});
    return request;
}

const Value& MiniGameChats::handleResponse(const Value& response) {
    const auto list = response.is_object() ? response.find("list") : response.end();
    if (!response.is_object() || list == response.end() || !list->is_array())
        return response;
    for (const Value& co : *list) {
        if (!co.is_object())
            continue;
        const Item item = handleItem(co);
        if (!item)
            continue;
        // Deletion is tested first because a known item being deleted carries both flags. Deleting
        // an unknown id finds nothing to remove and sends no signal.
        if (item->isDelete)
            removeItem(item->id);
        else if (item->isUpdate)
            updateItem(item);
        else
            addItem(item);
    }
    return response;
}

// A known id is updated in place, so views holding the item see the new fields; otherwise an item
// of the matching class is made.
MiniGameChats::Item MiniGameChats::handleItem(const Value& co) {
    const auto id = co.find("id");
    Item item = chat->getItem(id == co.end() ? 0 : JSONUtils::toUint(*id));
    if (item) {
        item->isUpdate = true;
    } else {
        item = createItem(co);
        if (!item)
            return nullptr;
        item->isNew = chat->isLoaded && !visible_;
    }
    if (co.contains("delete"))
        item->isDelete = true;
    JSONUtils::fromJSON(*item, co);
    // Must follow fromJSON, which fills the ids. With id 12 and id2 57, latestId rises to 57, and
    // it never goes down here, even when replies hold older items.
    const std::uint32_t newest = std::max(item->id, item->id2);
    if (newest > chat->latestId)
        chat->latestId = newest;
    return item;
}

MiniGameChats::Item MiniGameChats::createItem(const Value& co) {
    const auto found = co.find("type");
    const std::string type = found == co.end() || found->is_null() ? std::string() : JSONUtils::toText(*found);
    if (type.empty())
        return std::make_shared<MiniGameChatMessage>();
    // Matches only at position 0, so the type must begin with "guild.".
    if (type.rfind("guild.", 0) == 0)
        return std::make_shared<MiniGameChatEventGuild>();
    return std::make_shared<MiniGameChatEvent>();
}

void MiniGameChats::addItem(const Item& item) {
    chat->items.push_back(item);
    chat->signalItemAdded.dispatch(item);
}

void MiniGameChats::updateItem(const Item& item) {
    chat->signalItemUpdated.dispatch(item);
}

void MiniGameChats::removeItem(std::uint32_t id) {
    auto& items = chat->items;
    const auto it = std::find_if(items.begin(), items.end(), [id](const Item& i) { return i && i->id == id; });
    if (it == items.end())
        return;
    // Holds the item past the erase, which invalidates the iterator, so the signal can still pass
    // it on.
    const Item removed = *it;
    items.erase(it);
    chat->signalItemRemoved.dispatch(removed);
}

// The wait grows with the last item's age, so a lively chat is polled more often than a quiet one,
// within bounds that depend on visibility. An empty chat reports an enormous age and gets the
// upper bound.
double MiniGameChats::getDelay(bool success) const {
    if (!success)
        return _delayFailure;
    const double age = chat->timeSinceLastItem();
    return visible_ ? std::clamp(age, _delayVisibleMin, _delayVisibleMax)
                    : std::clamp(age, _delayHiddenMin, _delayHiddenMax);
}

void MiniGameChats::dispose() {
    stopPolling();
}

} // namespace orvane
