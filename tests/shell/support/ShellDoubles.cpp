/*
 * Answers the shell's requests without a player: a call first adds a line of text to its object's
 * list, then gets its answer. Because the note comes first, refused and cancelled requests are on
 * record too. The promises returned are already settled, except that the link dialog hands on the
 * promise of the function it runs. Confirmations use up a queue of scripted answers, so a test
 * fills the queue before the call. The device and the UI host also write to an optional journal,
 * which shows the order of disposals across objects.
 */
#include "shell/support/ShellDoubles.h"

#include "orvane/utils/StringUtils.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace shell_testing {

namespace {

// Takes the queue by reference and uses up one answer per call: with {false} queued, the first
// call gives false and the second, finding it empty, gives true.
bool nextAnswer(std::deque<bool>& answers) {
    if (answers.empty())
        return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace

TestDevice::TestDevice(std::shared_ptr<rt::ScriptedDevice> native)
    : DeviceAPIPlayStore(std::move(native), "com.orvane.test") {}

void TestDevice::dispose() {
    // The note is made before the base class runs, so "facade" stands ahead of anything noted
    // during the base's own disposal.
    if (journal)
        journal->emplace_back("facade");
    DeviceAPIPlayStore::dispose();
}

orvane::Promise<bool> RecordingDialogs::showAlert(const std::string& text, const std::string& title, const std::string&,
                                                  int, int) {
    shown.push_back("alert: " + text + "|" + title);
    return orvane::Promise<bool>::resolvedWith(true);
}

orvane::DeviceDialogs::DismissibleAlert RecordingDialogs::showDismissibleAlert(const std::string& text,
                                                                               const std::string& title,
                                                                               const std::string& button, int width,
                                                                               int height) {
    // The alert has already resolved when it is returned, so the dismiss function has nothing left
    // to close. The call is noted as a plain "alert: ".
    return {showAlert(text, title, button, width, height), [] {}};
}

orvane::Promise<bool> RecordingDialogs::showConfirm(const std::string& text, const std::string& title,
                                                    const std::string&, const std::string&, int, int) {
    shown.push_back("confirm: " + text + "|" + title);
    return orvane::Promise<bool>::resolvedWith(nextAnswer(answers));
}

orvane::Promise<std::string> RecordingDialogs::showSelect(const std::vector<std::string>& options,
                                                          const std::string& text, const std::string& title, int, int) {
    shown.push_back("select: " + text + "|" + title);
    // front() on an empty vector is undefined, so a selection without options is rejected like one
    // the player closed.
    if (options.empty())
        return orvane::Promise<std::string>::rejectedWith("cancelled");
    return orvane::Promise<std::string>::resolvedWith(options.front());
}

orvane::Promise<bool> RecordingDialogs::showBanner(const std::string& text, double, bool) {
    shown.push_back("banner: " + text);
    return orvane::Promise<bool>::resolvedWith(true);
}

orvane::Promise<bool> RecordingDialogs::showWebView(const std::string& url, int, int) {
    shown.push_back("webview: " + url);
    return orvane::Promise<bool>::resolvedWith(true);
}

RecordingUiHost::RecordingUiHost(orvane::MiniGame* game, std::shared_ptr<Journal> journal)
    : UiHost(game), journal(std::move(journal)) {}

std::shared_ptr<rt::DisplayObjectContainer> RecordingUiHost::createRoot() {
    calls.emplace_back("createRoot");
    return std::make_shared<rt::DisplayObjectContainer>();
}

void RecordingUiHost::showSplash(const std::optional<std::string>& text) {
    // No text and an empty text leave the same note, "showSplash: ".
    calls.push_back("showSplash: " + text.value_or(""));
}

void RecordingUiHost::progressSplash(double progress) {
    calls.push_back("progressSplash: " + orvane::StringUtils::numberToText(progress));
}

orvane::Promise<void> RecordingUiHost::showPendingPopups() {
    calls.emplace_back("showPendingPopups");
    return orvane::Promise<void>::resolvedWith();
}

void RecordingUiHost::showLoadingModalDelayed(double seconds) {
    calls.push_back("showLoadingModalDelayed: " + orvane::StringUtils::numberToText(seconds));
}

orvane::Promise<bool> RecordingUiHost::showAlert(const std::string& text, const std::string& title,
                                                 const std::string&) {
    calls.push_back("alert: " + text + "|" + title);
    return orvane::Promise<bool>::resolvedWith(true);
}

orvane::Promise<bool> RecordingUiHost::showConfirm(const std::string& text, const std::shared_ptr<orvane::IconLabel>&,
                                                   const std::string& title, const std::string&, const std::string&,
                                                   double) {
    calls.push_back("confirm: " + text + "|" + title);
    // A scripted false rejects here, whereas RecordingDialogs::showConfirm resolves with false;
    // callers of the two see a refusal in different ways.
    if (nextAnswer(answers))
        return orvane::Promise<bool>::resolvedWith(true);
    return orvane::Promise<bool>::rejectedWith("cancelled");
}

orvane::Promise<bool> RecordingUiHost::showError(const orvane::Reason& error, const std::string& text) {
    // With the text "Load" and the message "x" the note is "error: Load: x"; without a text it is
    // "error: x".
    calls.push_back("error: " + (text.empty() ? "" : text + ": ") + error.message());
    return orvane::Promise<bool>::resolvedWith(true);
}

void RecordingUiHost::showWarning(const orvane::Reason& error, const std::string& text, const std::string& title) {
    // Here a line break parts the text from the message, and the title follows the bar even when
    // empty.
    calls.push_back("warning: " + (text.empty() ? "" : text + "\n") + error.message() + "|" + title);
}

orvane::Promise<void> RecordingUiHost::showLinkDialog(const LinkDialog& dialog) {
    calls.push_back("link: " + dialog.service);
    // A choice whose function was not supplied falls through to the rejection, just as an unknown
    // choice does.
    if (linkChoice == "load" && dialog.loadFn)
        return dialog.loadFn();
    if (linkChoice == "overwrite" && dialog.overwriteFn)
        return dialog.overwriteFn();
    return orvane::Promise<void>::rejectedWith("cancelled");
}

void RecordingUiHost::dispose() {
    calls.emplace_back("dispose");
    if (journal)
        journal->emplace_back("ui");
}

} // namespace shell_testing
