// Tells from the bytes received on a connection whether one whole HTTP request has arrived: its head and,
// framed by Content-Length or chunked transfer coding, its body. Used before a request gets a thread, so a
// client that sends slowly holds only its buffer. It reads no more than it must and decides nothing the
// HTTP library decides: anything it cannot frame is handed on as it is, to be refused there.
#pragma once

#include <cstddef>
#include <string>

namespace devserver {

class RequestFraming {
public:
    enum class State {
        NeedMore, // wait for more bytes
        Whole,    // the request ends at `end`
        HeadOnly, // hand the request on now; its body is not read here (unknown framing or a broken head)
        TooLarge, // the body is declared or sent beyond the limit: hand on the head, refuse the body
    };
    struct Result {
        State state = State::NeedMore;
        std::size_t end = 0; // Whole: one past the request's last byte; else the end of the head when known
        // The head asked for an interim "100 Continue" (the line is gone from the buffer); the caller sends it.
        bool continueAsked = false;
    };

    // Heads longer than this are handed on for the library to refuse.
    static constexpr std::size_t maxHeadBytes = 64 * 1024;

    // buffer starts at the first byte of a request. An "Expect: 100-continue" line is taken out of the head,
    // so that the client's body is read here without a second interim answer.
    static Result check(std::string& buffer, std::size_t maxBodyBytes);
};

} // namespace devserver
