/*
 * Turns errors into text for the player, shows them in dialogs and uploads the log. An uncaught
 * error comes in through the log's hook to onUncaught(), which sends a report and opens a dialog
 * that ends in a reboot; if the upload fails, the text goes into a local record that init() sends
 * at a later start. The file-wide pointer listening says which controller owns the hook, as a
 * newer game object may take it over while an older one still exists. Uploads need a connection
 * and a REST client, and are rejected without them.
 */
#include "orvane/minigames/MiniGameErrors.h"

#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGame.h"
#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/seams/UiHost.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/config/ConfigAPI.h"
#include "orvane/multiplatform/device/DeviceAPI.h"
#include "orvane/multiplatform/errors/ErrorAPI.h"
#include "orvane/multiplatform/network/NetworkAPI.h"
#include "orvane/utils/JSONUtils.h"
#include "orvane/utils/LocalData.h"
#include "orvane/utils/StringUtils.h"

namespace orvane {

namespace {

Log& log() {
    static Log& log = Log::use(LogClass("orvane.minigames.MiniGameErrors"));
    return log;
}

// The one controller the log's hook calls; a newer game object's takes over.
MiniGameErrors* listening = nullptr;

// The value of a rejection that threw a plain value (a number, a text, an object of fields).
std::optional<Value> thrownValue(const Reason& error) {
    if (!error.isError() || error.as<std::exception>())
        return std::nullopt;
    try {
        std::rethrow_exception(error.error());
    } catch (const Value& value) {
        return value;
    } catch (...) {
    }
    return std::nullopt;
}

// A continuation byte of UTF-8: never the first byte of a character.
bool inCharacter(const std::string& text, std::size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

} // namespace

MiniGameErrors::MiniGameErrors(MiniGame* game) : MiniGameController(game) {
    const auto& device = game->external()->device();
    // Without unlimited storage the record stays null, so every use of it has to test for that.
    if (device && device->isUnlimitedSharedObject())
        unreportedError = device->getLocalData(RECORD);
    listening = this;
    // The hook can outlive this controller, since the destructor does not remove it; the life
    // token turns a late call into nothing.
    Log::logUncaughtErrors([this, life = lifeToken()](std::exception_ptr error) {
        if (!life.expired())
            onUncaught(std::move(error));
    });
}

MiniGameErrors::~MiniGameErrors() {
    if (listening == this)
        listening = nullptr;
}

void MiniGameErrors::dispose() {
    // A newer controller may have replaced the hook. Removing it then would leave that one without
    // uncaught errors.
    if (listening != this)
        return;
    listening = nullptr;
    Log::setErrorListener(nullptr);
}

std::optional<std::string> MiniGameErrors::getErrorType(const Reason& error) {
    if (error.isText())
        return error.text();
    if (const auto value = thrownValue(error)) {
        if (value->is_string())
            return value->get<std::string>();
        // A number, boolean or array has no code; formatErrorMessage() shows it as JSON instead.
        if (!value->is_object())
            return std::nullopt;
        // The order matters, and empty fields are passed over: {"message": "", "text": "full"}
        // gives "full".
        for (const char* key : {"message", "text", "error"}) {
            const auto found = value->find(key);
            if (found == value->end() || found->is_null())
                continue;
            std::string text = JSONUtils::toText(*found);
            if (!text.empty())
                return text;
        }
        return std::nullopt;
    }
    if (const auto* object = error.as<std::exception>()) {
        std::string text = object->what();
        if (!text.empty())
            return text;
    }
    return std::nullopt;
}

std::optional<std::string> MiniGameErrors::getStackTrace(const Reason& error) {
    const auto* object = error.as<std::exception>();
    // Err is left out, so a refusal shows its text alone, without the dashes and the type below
    // it.
    if (!object || dynamic_cast<const Err*>(object))
        return std::nullopt;
    return Err::textOf(*object);
}

std::string MiniGameErrors::formatErrorMessage(const Reason& error) const {
    Value params;
    if (const auto* err = error.as<Err>())
        params = err->params();
    else if (const auto value = thrownValue(error); value && value->is_object())
        params = value->value("params", Value());
    // Only fields fill a text's placeholders.
    if (!(params.is_object() || params.is_array()) || params.empty())
        params = nullptr;

    std::string text;
    // The code "notFound" is looked up as "error.notFound", then as "lib.error.notFound", and is
    // shown as it is when neither text exists. A game's own text therefore wins over the
    // library's.
    if (const auto code = getErrorType(error)) {
        const Lang& lang = game->lang;
        if (const std::string key = "error." + *code; lang.has(key))
            text = lang.t(key, params);
        else if (const std::string lib = "lib.error." + *code; lang.has(lib))
            text = lang.t(lib, params);
        else
            text = *code;
    } else if (const auto value = thrownValue(error)) {
        // The replace handler matters: with the default one, dump throws on text that is not valid
        // UTF-8, and showing an error would raise another.
        text = value->dump(-1, ' ', false, Value::error_handler_t::replace);
    } else {
        text = error.toString();
    }
    if (const auto stack = getStackTrace(error))
        text += "\n" + std::string(12, '-') + "\n" + *stack;
    return text;
}

void MiniGameErrors::handleError(const Reason& error, const std::string& text, bool rebootOnError) {
    if (Err::isIgnored(error))
        return;
    // Warnings leave here before rebootOnError is read, so they do not reboot the game.
    if (Err::isWarning(error)) {
        handleWarning(error, text);
        return;
    }
    log().warn("handleError:", error.toString());
    try {
        // The throw ends in the catch below, so a missing UI host is logged in the same way as a
        // dialog that fails to open.
        if (!game->ui)
            throw std::logic_error("handleError: no UI host");
        game->ui->showError(error, text)
            .then(
                [this, life = lifeToken(), rebootOnError](bool) {
                    // Runs once the dialog's promise resolves, whatever its answer was. The
                    // controller may be gone by then, hence the life check.
                    if (rebootOnError && !life.expired())
                        game->booter->reboot();
                },
                [](const Reason& reason) { log().error("handleError: failed", reason.toString()); });
    } catch (...) {
        log().error("handleError: failed", Log::uncaughtText(std::current_exception()));
    }
}

void MiniGameErrors::handleWarning(const Reason& error, const std::string& text, const std::string& title) {
    try {
        if (game->ui)
            game->ui->showWarning(error, text, title);
    } catch (...) {
        log().error("handleWarning: failed", Log::uncaughtText(std::current_exception()));
    }
}

void MiniGameErrors::onUncaught(std::exception_ptr error) {
    if (reported)
        return;
    // Set before any reporting, so that an uncaught error raised by the report or the dialog
    // returns at the top instead of starting another round.
    reported = true;
    // Taken before handleError() adds its own line, and kept in a local so that the text stored
    // after a failed upload is the same one that was sent.
    const std::string text = Log::logs();
    // The record, not this controller, waits for the outcome: the reboot after the dialog may come first.
    reportError(text, Log::errorMessage()).otherwise([record = unreportedError, text](const Reason& reason) {
        log().warn("uncaught: the report was not sent", reason.toString());
        if (!record)
            return;
        record->data()["log"] = text;
        record->save();
    });
    // Comes after the upload has been started, because the dialog leads to a reboot.
    handleError(Reason(std::move(error)), {}, true);
}

void MiniGameErrors::init() {
    if (unreportedError) {
        const Value& data = unreportedError->data();
        const auto found = data.find("log");
        if (found != data.end() && found->is_string() && !found->get<std::string>().empty()) {
            // The record is cleared only after a successful upload. On failure it stays as it is
            // and is tried again the next time init() runs.
            reportError(found->get<std::string>(), std::string(TITLE_ON_BOOT))
                .then(
                    [record = unreportedError](const Value&) {
                        record->clear();
                        record->save();
                    },
                    [](const Reason& reason) { log().warn("init: the kept report was not sent", reason.toString()); });
        }
    }
    const auto& errors = game->external()->error();
    if (!errors)
        return;
    // This exception comes from the platform and not from the record, so a failed upload is only
    // logged here.
    if (const auto pending = errors->getPendingException())
        reportError(*pending, std::string(TITLE_PENDING)).otherwise([](const Reason& reason) {
            log().warn("init: the pending exception was not sent", reason.toString());
        });
}

Promise<Value> MiniGameErrors::reportLog() {
    return reportError(Log::logs(), Log::errorMessage());
}

Promise<Value> MiniGameErrors::reportError(const std::string& message, const std::optional<std::string>& title) {
    const auto& network = game->external()->network();
    const bool connected = network && network->isConnected();
    // A server controller without its http part counts as no transport, which protects the call
    // below from running without one.
    const bool transport = game->server && game->server->http;
    if (!connected || !transport) {
        log().warn("reportError: could not report error: connected:", connected,
                   "transport:", transport ? "ready" : "none");
        return Promise<Value>::rejectedWith(Err(Err::NETWORK_NOT_CONNECTED));
    }
    // An exception thrown while the fields are built or the request is started becomes a
    // rejection, so callers handle both kinds of failure in one handler.
    try {
        return game->server->reportError(reportFields(message, title));
    } catch (...) {
        return Promise<Value>::rejectedWith(Reason::fromCurrentException());
    }
}

Value MiniGameErrors::reportFields(const std::string& message, const std::optional<std::string>& title) {
    Value fields = Value::object();
    // Without a member controller the id is sent as 0; with a member that has no id yet the field
    // is left out altogether.
    if (!game->member)
        fields["memberId"] = 0;
    else if (const auto& id = game->member->me()->memberId)
        fields["memberId"] = *id;
    if (title)
        fields["title"] = *title;
    fields["error"] = cutReport(message);
    const auto& config = game->external()->config();
    // Sent as JSON text inside the field, "{}" when there is no configuration.
    fields["config"] = (config ? config->getVersions() : Value::object()).dump();
    fields["build"] = game->build;
    const auto& device = game->external()->device();
    fields["device"] = device ? device->subType() : std::string();
    // May be null, with or without a device; the fields below then get "unknown" and "0x0@0" so
    // that the report keeps its shape.
    rt::DeviceExtension* stage = device ? device->stage().get() : nullptr;
    fields["os"] = stage ? stage->operatingSystem() : std::string("unknown");
    fields["runtime"] =
        (stage ? stage->runtimeVersion() : std::string("unknown")) + (MiniGame::debugRuntime ? " (debugger)" : "");
    fields["screen"] = stage ? std::to_string(stage->screenWidth()) + "x" + std::to_string(stage->screenHeight()) +
                                   "@" + StringUtils::numberToText(stage->dpi())
                             : std::string("0x0@0");
    return fields;
}

std::string MiniGameErrors::cutReport(const std::string& text) {
    if (text.size() <= MAX_REPORT_LENGTH)
        return text;
    // Sizes are in bytes. Half is 75000, and as the text is longer than twice that, the head and
    // the tail cannot overlap.
    constexpr std::size_t half = MAX_REPORT_LENGTH / 2;
    const std::size_t length = text.size();

    // Looks back from byte 75000 for a line break and takes it if it lies at 37500 or later. An
    // earlier one would throw away too much of the head, so the cut is then made at 75000 itself,
    // moved back to the start of a character.
    std::size_t headEnd = text.rfind('\n', half);
    if (headEnd == std::string::npos || headEnd < half / 2) {
        headEnd = half;
        // A cut never splits a character.
        while (headEnd > 0 && inCharacter(text, headEnd))
            --headEnd;
    }
    // The same from the other side: for 200000 bytes the search starts at 125000 and accepts a
    // break up to 162500. Otherwise the tail starts at 125000, moved forward past a split
    // character.
    std::size_t tailStart = text.find('\n', length - half);
    if (tailStart == std::string::npos || tailStart > length - half / 2) {
        tailStart = length - half;
        while (tailStart < length && inCharacter(text, tailStart))
            ++tailStart;
    } else {
        // Skips the line break itself, since CUT_MARK already ends with one.
        ++tailStart;
    }
    std::string out;
    // The 8 spare bytes cover the 7 of CUT_MARK, so the appends below need no further allocation.
    out.reserve(headEnd + (length - tailStart) + 8);
    out.append(text, 0, headEnd);
    out += CUT_MARK;
    out.append(text, tailStart, std::string::npos);
    return out;
}

} // namespace orvane
