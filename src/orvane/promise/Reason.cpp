/*
 * Sorts whatever was thrown into absent, text or error, and turns it back into a message or a
 * throw. An error is rethrown once on construction to find its std::exception base;
 * isCancellation() and message() then read that stored pointer instead of throwing again.
 */
#include "orvane/promise/Reason.h"

#include "orvane/promise/CancellationError.h"
#include "orvane/utils/Value.h"

namespace orvane {

Reason::Reason(std::exception_ptr error) : kind_(error ? Kind::ERROR : Kind::ABSENT), error_(std::move(error)) {
    if (!error_)
        return;
    try {
        std::rethrow_exception(error_);
    } catch (const std::exception& e) {
        object_ = &e; // lives as long as error_ holds it
    } catch (...) {
    }
}

Reason Reason::fromCurrentException() {
    try {
        // Rethrows the exception being handled, so calling this with none active ends in
        // std::terminate.
        throw;
    } catch (const Reason& reason) {
        return reason;
    } catch (const std::string& code) {
        return Reason(code);
    } catch (const char* code) {
        return Reason(code);
    } catch (...) {
        return Reason(std::current_exception());
    }
}

bool Reason::isCancellation() const {
    return as<CancellationError>() != nullptr;
}

std::string Reason::message() const {
    switch (kind_) {
    case Kind::TEXT:
        return text_;
    case Kind::ERROR:
        return object_ ? std::string(object_->what()) : std::string();
    case Kind::ABSENT:
        break;
    }
    return {};
}

std::string Reason::toString() const {
    return isAbsent() ? std::string("null") : message();
}

void Reason::raise() const {
    if (isError())
        std::rethrow_exception(error_);
    if (isText())
        throw text_;
    throw Value(nullptr);
}

} // namespace orvane
