// Where errors become text, dialogs and reports: the code of an error and its text for the player,
// the error and warning dialogs (optionally rebooting after them), the first uncaught error of the
// game object, and uploads of the in-memory log with POST "/log/error". The log of an uncaught
// error whose upload failed is kept in the record "error" and uploaded at the next start.
#pragma once

#include "orvane/minigames/MiniGameController.h"
#include "orvane/promise/Promise.h"
#include "orvane/promise/Reason.h"
#include "orvane/utils/Value.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orvane {

class LocalData;

class MiniGameErrors : public MiniGameController {
public:
    // Reports longer than this are cut around their middle before they are sent.
    static constexpr std::size_t MAX_REPORT_LENGTH = 150000;
    static constexpr const char* CUT_MARK = "\n[...]\n";
    static constexpr const char* RECORD = "error";
    static constexpr const char* TITLE_ON_BOOT = "Report on boot";
    static constexpr const char* TITLE_PENDING = "Pending exception";

    // Becomes the listener of the log's uncaught-error hook and opens the record "error" when the
    // device keeps records without limit.
    explicit MiniGameErrors(MiniGame* game);
    ~MiniGameErrors() override;

    // Set by the first uncaught error of this game object; later ones are neither reported nor shown.
    bool reported = false;
    // The record "error" (its key "log": the text of a report whose upload failed); none without
    // unlimited local storage.
    std::shared_ptr<LocalData> unreportedError;

    // The error itself when it is text; else its message, text or error field, the first that is
    // present and not empty (an error object's message is its what()); none otherwise.
    static std::optional<std::string> getErrorType(const Reason& error);
    // The text of "error." + code, else of "lib.error." + code (both with the error's params), else
    // the code; without a code the error's JSON text. A thrown error object adds a line of 12
    // dashes and its stack.
    std::string formatErrorMessage(const Reason& error) const;
    // What stands for the stack of a thrown error object (a C++ exception carries none: its type
    // and message); none for codes, values and Err, which are refusals rather than faults.
    static std::optional<std::string> getStackTrace(const Reason& error);

    // Ignored errors show nothing; any other shows the error dialog with the text as its prefix
    // and, with rebootOnError, reboots once the player has closed it. Never throws.
    void handleError(const Reason& error, const std::string& text = {}, bool rebootOnError = false);
    // A rejection handler that handles the error and rejects with it again.
    template <class T = void>
    std::function<T(const Reason&)> getHandleError(std::string text = {}, bool rebootOnError = false);
    void handleWarning(const Reason& error, const std::string& text = {}, const std::string& title = {});
    template <class T = void>
    std::function<T(const Reason&)> getHandleWarning(std::string text = {}, std::string title = {});
    [[noreturn]] static void rethrow(const Reason& error) { error.raise(); }

    // Once the configuration is in: uploads the log a failed upload kept ("Report on boot"), then
    // clears the record, and the crash report an earlier run left ("Pending exception").
    void init();
    // Uploads the log (the last uncaught error, a line of dashes, every line kept in memory) with
    // the last uncaught error as its title. Support requests call it too.
    Promise<Value> reportLog();
    // Uploads one report straight on the transport; "network.notConnected" without a connection or
    // a REST client.
    Promise<Value> reportError(const std::string& message, const std::optional<std::string>& title = std::nullopt);

    // The text itself up to MAX_REPORT_LENGTH; else its head and its tail, each about half of it,
    // cut at line breaks near the middle when there are any, joined by CUT_MARK.
    static std::string cutReport(const std::string& text);

    // Stops listening to the log's hook, when this controller is still the listener.
    void dispose() override;

private:
    void onUncaught(std::exception_ptr error);
    Value reportFields(const std::string& message, const std::optional<std::string>& title);
};

template <class T>
std::function<T(const Reason&)> MiniGameErrors::getHandleError(std::string text, bool rebootOnError) {
    return [this, life = lifeToken(), text = std::move(text), rebootOnError](const Reason& error) -> T {
        if (!life.expired())
            handleError(error, text, rebootOnError);
        error.raise();
    };
}

template <class T>
std::function<T(const Reason&)> MiniGameErrors::getHandleWarning(std::string text, std::string title) {
    return [this, life = lifeToken(), text = std::move(text), title = std::move(title)](const Reason& error) -> T {
        if (!life.expired())
            handleWarning(error, text, title);
        error.raise();
    };
}

} // namespace orvane
