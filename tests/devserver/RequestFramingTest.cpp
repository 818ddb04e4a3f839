/*
 * Checks how raw bytes are judged to be a whole HTTP request, a part of one, too large, or
 * impossible to frame. The first test runs a table through RequestFraming::check, then feeds each
 * whole request again byte by byte with one Progress object, so that both ways must agree on where
 * it ends. The second covers a client that waits for permission to send its body, where check
 * edits the buffer it is given.
 */
#include "devserver/RequestFraming.h"

#include <gtest/gtest.h>

namespace {

using devserver::RequestFraming;
using State = RequestFraming::State;

TEST(RequestFraming, TellsAWholeRequestFromAPartOfOne) {
    // Stops after a header line without the blank line that ends a head, so each case can add
    // headers of its own.
    const std::string head = "POST /rest/save HTTP/1.1\r\nHost: h\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        State state;
        std::size_t end; // Whole: the request's length
    };
    const std::string chunked = head + "Transfer-Encoding: chunked\r\n\r\n";
    // The ends are counted with each line break as two bytes. "Content-Length: 1" with its break
    // and the blank line makes 21, plus the body. The first chunked case is 8 bytes for "abc", 11
    // for "de" with its extension and 5 for the closing chunk, 24 in all. Where a length of 9 and
    // chunks are both given, the end lies 5 bytes after the head, so the chunks decide. Chunk
    // sizes are hexadecimal: two of 40 make 128 bytes, over the limit of 100, and the second is
    // refused before its data arrives.
    const Case cases[] = {
        {"a head cut short", head, State::NeedMore, 0},
        {"a request without a body", "GET /a HTTP/1.1\r\n\r\n", State::Whole, 19},
        {"a body cut short", head + "Content-Length: 5\r\n\r\nab", State::NeedMore, 0},
        {"a whole body", head + "content-length: 2\r\n\r\nab", State::Whole, head.size() + 21 + 2},
        {"the next request behind it", head + "Content-Length: 1\r\n\r\naGET", State::Whole, head.size() + 21 + 1},
        {"a length past the limit", head + "Content-Length: 101\r\n\r\n", State::TooLarge, 0},
        {"a length past 64 bits", head + "Content-Length: 99999999999999999999\r\n\r\n", State::Unframed, 0},
        {"a signed length", head + "Content-Length: +1\r\n\r\nx", State::Unframed, 0},
        {"two lengths that differ", head + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nxy", State::Unframed, 0},
        {"the same length twice", head + "Content-Length: 1\r\nContent-Length: 1\r\n\r\nx", State::Whole,
         head.size() + 40 + 1},
        {"chunks", chunked + "3\r\nabc\r\n2;x=y\r\nde\r\n0\r\n\r\n", State::Whole, chunked.size() + 24},
        {"chunks with a trailer", chunked + "1\r\na\r\n0\r\nT: v\r\n\r\n", State::Whole, chunked.size() + 17},
        {"chunks framing a length", head + "Content-Length: 9\r\nTransfer-Encoding: Chunked\r\n\r\n0\r\n\r\n",
         State::Whole, head.size() + 49 + 5},
        {"chunks cut short", chunked + "3\r\nab", State::NeedMore, 0},
        {"chunks past the limit", chunked + "40\r\n" + std::string(64, 'a') + "\r\n40\r\n", State::TooLarge, 0},
        {"a chunk size past any limit", chunked + "ffffffffffffffffff\r\n", State::TooLarge, 0},
        {"a chunk that is not one", chunked + "zz\r\n", State::Unframed, 0},
        {"a chunk size line without end", chunked + std::string(2000, ';'), State::Unframed, 0},
        {"another transfer coding", head + "Transfer-Encoding: gzip\r\n\r\n", State::Unframed, 0},
        {"a coding after the chunks", head + "Transfer-Encoding: chunked, identity\r\n\r\n", State::Unframed, 0},
        {"a coding before the chunks", head + "Transfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n", State::Unframed, 0},
        {"chunked twice", head + "Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n", State::Unframed,
         0},
        {"an empty coding", head + "Transfer-Encoding: \r\n\r\n", State::Unframed, 0},
        {"a head past its limit", head + std::string(RequestFraming::maxHeadBytes, 'x'), State::Unframed, 0},
    };
    for (const Case& c : cases) {
        // A copy, because check may remove bytes from the buffer it gets, and c.bytes is needed
        // unchanged for the second pass.
        std::string bytes = c.bytes;
        const RequestFraming::Result r = RequestFraming::check(bytes, 100);
        EXPECT_EQ(r.state, c.state) << c.name;
        if (c.state != State::Whole)
            continue;
        EXPECT_EQ(r.end, c.end) << c.name;
        // The same request arriving a byte at a time, looked at after each byte with one progress.
        std::string arriving;
        RequestFraming::Progress progress;
        RequestFraming::Result last;
        // Stops at the end of the request, so the "GET" behind one of the cases is never fed in
        // here.
        for (std::size_t i = 0; i < c.end; ++i) {
            arriving += c.bytes[i];
            last = RequestFraming::check(arriving, 100, progress);
            // Every shorter part must still ask for more. The request of 19 bytes has to give
            // NeedMore 18 times and Whole on the last byte; an early answer would cut a request
            // off.
            if (i + 1 < c.end && last.state != State::NeedMore) {
                ADD_FAILURE() << c.name << ": done after " << i + 1 << " bytes";
                break;
            }
        }
        EXPECT_EQ(last.state, State::Whole) << c.name;
        EXPECT_EQ(last.end, c.end) << c.name;
    }
}

TEST(RequestFraming, AnsweredExpectationsLeaveTheHead) {
    std::string bytes = "POST /a HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n";
    // The head is complete but its two body bytes are missing, so check asks for more, reports the
    // expectation and takes its header line out of the buffer.
    RequestFraming::Result r = RequestFraming::check(bytes, 100);
    EXPECT_EQ(r.state, State::NeedMore);
    EXPECT_TRUE(r.continueAsked);
    EXPECT_EQ(bytes, "POST /a HTTP/1.1\r\nContent-Length: 2\r\n\r\n");
    // The body is added to the edited buffer, as it would arrive after the client was told to go
    // on.
    bytes += "ok";
    r = RequestFraming::check(bytes, 100);
    EXPECT_EQ(r.state, State::Whole);
    EXPECT_FALSE(r.continueAsked); // asked once, answered once
    // The end refers to the buffer without the removed line: 41 bytes, not the 63 that were sent.
    EXPECT_EQ(r.end, bytes.size());
}

} // namespace
