/*
 * Builds the error for a failed exchange; the base is initialised first, so text is copied into
 * its params before being moved into text_.
 */
#include "orvane/communication/HttpErrorEvent.h"

namespace orvane {

// A status of 0 leaves "status" out of the params.
HttpErrorEvent::HttpErrorEvent(std::string_view type, std::string text, int status, std::string body)
    : Err(type, status ? Value{{"text", text}, {"status", status}} : Value{{"text", text}}), text_(std::move(text)),
      status_(status), body_(std::move(body)) {}

} // namespace orvane
