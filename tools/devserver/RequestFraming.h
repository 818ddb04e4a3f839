// Tells from the bytes received on a connection whether one whole HTTP request has arrived: its head and,
// framed by Content-Length or chunked transfer coding, its body. Used before a request gets a thread, so a
// client that sends slowly holds only its buffer. It reads no more than it must. What it cannot frame (a
// head past its limit, a broken or conflicting Content-Length, a transfer coding other than chunked alone,
// chunks that are not chunks) is refused at once rather than handed to a worker that would wait on the
// socket for the rest. It goes on where it left off, so bytes that arrive one by one are each looked at
// once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace devserver {

class RequestFraming {
public:
    enum class State {
        NeedMore, // wait for more bytes
        Whole,    // the request ends at `end`
        TooLarge, // the body is declared or sent beyond the limit: hand on the head, refuse the body
        Unframed, // the request cannot be framed: answer 400 and close the connection
    };
    struct Result {
        State state = State::NeedMore;
        std::size_t end = 0; // Whole: one past the request's last byte; else the end of the head when known
        // The head asked for an interim "100 Continue" (the line is gone from the buffer); the caller sends it.
        bool continueAsked = false;
    };
    // Where the reading of one request stands; a new request starts from a new one.
    struct Progress {
        enum class Body { Unknown, Length, Chunked, Unframed };
        std::size_t searched = 0; // the head's end lies at or after this
        std::size_t headEnd = 0;  // one past the head's blank line, once found
        Body body = Body::Unknown;
        std::uint64_t length = 0;
        std::size_t nextChunk = 0; // the start of the first chunk not yet whole
        std::uint64_t chunked = 0; // the bytes of the chunks before it
        std::size_t trailerAt = 0; // after the last chunk: where its trailer starts
    };

    // Heads longer than this cannot be framed.
    static constexpr std::size_t maxHeadBytes = 64 * 1024;

    // buffer starts at the first byte of a request and only grows between calls with one progress. An
    // "Expect: 100-continue" line is taken out of the head, so that the body is read here without a second
    // interim answer from the library.
    static Result check(std::string& buffer, std::size_t maxBodyBytes, Progress& progress);
    static Result check(std::string& buffer, std::size_t maxBodyBytes) {
        Progress fresh;
        return check(buffer, maxBodyBytes, fresh);
    }
};

} // namespace devserver
