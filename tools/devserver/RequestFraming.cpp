/*
 * Works out where one HTTP request ends in a growing buffer. check looks for the blank line after
 * the head, lets readHead choose the body's framing, then either compares the declared length with
 * what has arrived or walks the chunks. Progress carries the state between calls: a nonzero
 * headEnd means the head has been read, a nonzero trailerAt that the last chunk was found. Its
 * positions are offsets into the buffer, so nothing may be cut from the front while a request is
 * under way.
 */
#include "devserver/RequestFraming.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace devserver {

namespace {

using State = RequestFraming::State;

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

std::string_view trimmed(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t'))
        v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t'))
        v.remove_suffix(1);
    return v;
}

// Decimal digits only, no sign; false when it does not fit.
bool decimal(std::string_view v, std::uint64_t& out) {
    // At most 18 digits keep the value below 10^18, so the sum cannot overflow; leading zeros
    // count as digits too.
    if (v.empty() || v.size() > 18)
        return false;
    out = 0;
    for (const char c : v) {
        if (c < '0' || c > '9')
            return false;
        out = out * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    c = lower(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// The chunks that follow the head, from where the last look stopped: the end of the last one and its
// trailer, or how far they got.
RequestFraming::Result chunks(const std::string& b, std::size_t maxBody, RequestFraming::Progress& p) {
    constexpr std::size_t maxSizeLine = 1024;
    const std::size_t head = p.headEnd;
    if (p.trailerAt == 0) {
        while (true) {
            const std::size_t pos = p.nextChunk;
            const std::size_t eol = b.find("\r\n", pos);
            if (eol == std::string::npos)
                return {b.size() - pos > maxSizeLine ? State::Unframed : State::NeedMore, head};
            std::uint64_t size = 0;
            std::size_t digits = 0;
            for (std::size_t i = pos; i < eol && hexDigit(b[i]) >= 0; ++i, ++digits) {
                // Fifteen hex digits stay below 2^60, so size cannot overflow. A sixteenth gives
                // TooLarge, even when the digits before it are zeros.
                if (digits >= 15)
                    return {State::TooLarge, head};
                size = size * 16 + static_cast<std::uint64_t>(hexDigit(b[i]));
            }
            if (digits == 0)
                return {State::Unframed, head};
            if (size == 0) {
                p.trailerAt = eol + 2;
                break;
            }
            if (p.chunked + size > maxBody)
                return {State::TooLarge, head};
            // With a chunk at offset 100, "5\r\nhello\r\n" has eol 101 and dataEnd 108, so
            // nextChunk becomes 110. "0\r\n\r\n" there puts trailerAt at 113 and the request's end
            // at 115.
            const std::size_t dataEnd = eol + 2 + static_cast<std::size_t>(size);
            // nextChunk still points at this chunk's size line, so the next call reads that line
            // again but not the chunks before it.
            if (b.size() < dataEnd + 2)
                return {State::NeedMore, head};
            if (b.compare(dataEnd, 2, "\r\n") != 0)
                return {State::Unframed, head};
            p.chunked += size;
            p.nextChunk = dataEnd + 2;
        }
        p.searched = p.trailerAt;
    }
    // The trailer: an empty line, or header lines closed by one.
    const std::size_t after = p.trailerAt;
    // An empty trailer is a single line break, which the search below for two in a row would miss.
    if (b.size() >= after + 2 && b.compare(after, 2, "\r\n") == 0)
        return {State::Whole, after + 2};
    // Starting three bytes back finds an end whose four bytes came in two reads.
    const std::size_t end = b.find("\r\n\r\n", std::max(after, p.searched > 3 ? p.searched - 3 : 0));
    if (end == std::string::npos) {
        p.searched = b.size();
        return {b.size() - after > RequestFraming::maxHeadBytes ? State::Unframed : State::NeedMore, head};
    }
    return {State::Whole, end + 4};
}

// Reads the head once it is whole: how its body is framed; takes an expectation line out.
void readHead(std::string& b, std::size_t headEnd, RequestFraming::Progress& p, bool& continueAsked) {
    using Body = RequestFraming::Progress::Body;
    // The codings of every Transfer-Encoding line.
    bool transferCoded = false;
    std::size_t codings = 0;
    bool onlyChunked = true;
    bool lengthGiven = false;
    bool lengthBroken = false;
    std::uint64_t length = 0;
    std::size_t end = headEnd + 4;
    // The request line, then one header per line.
    std::size_t line = b.find("\r\n") + 2;
    // headEnd is where the last header's line break starts; the blank line starts two bytes later,
    // which ends the loop.
    while (line < headEnd + 2) {
        const std::size_t eol = b.find("\r\n", line);
        const std::string_view text(b.data() + line, eol - line);
        const std::size_t colon = text.find(':');
        if (colon == std::string_view::npos) {
            line = eol + 2;
            continue;
        }
        const std::string_view name = text.substr(0, colon);
        const std::string_view value = trimmed(text.substr(colon + 1));
        if (sameName(name, "content-length")) {
            std::uint64_t n = 0;
            // The same length given twice passes; "5" and then "6" is broken, and stays so
            // whatever follows.
            if (!decimal(value, n) || (lengthGiven && n != length))
                lengthBroken = true;
            lengthGiven = true;
            length = n;
        } else if (sameName(name, "transfer-encoding")) {
            // Only "chunked", once, frames a body here; "gzip", "chunked, identity" and the like do not.
            transferCoded = true;
            std::size_t at = 0;
            // The last piece moves at to one past the size, which ends the loop. An empty piece,
            // as in "chunked,", is not counted.
            while (at <= value.size()) {
                std::size_t comma = value.find(',', at);
                if (comma == std::string_view::npos)
                    comma = value.size();
                const std::string_view coding = trimmed(value.substr(at, comma - at));
                at = comma + 1;
                if (coding.empty())
                    continue;
                ++codings;
                onlyChunked = onlyChunked && sameName(coding, "chunked");
            }
        } else if (sameName(name, "expect")) {
            // Answered here; the library must not send a second interim reply after the body.
            continueAsked = true;
            // text, name and value point into b, so none of them may be used after the erase. line
            // stays put because the next header has moved up to it.
            const std::size_t removed = eol + 2 - line;
            b.erase(line, removed);
            end -= removed;
            headEnd -= removed;
            continue;
        }
        line = eol + 2;
    }
    p.headEnd = end;
    p.nextChunk = end;
    p.length = length;
    // A Transfer-Encoding line decides alone, and the length is then not looked at. With neither
    // header the length is 0 and the request ends with its head.
    if (transferCoded)
        p.body = codings == 1 && onlyChunked ? Body::Chunked : Body::Unframed;
    else
        p.body = lengthBroken ? Body::Unframed : Body::Length;
}

} // namespace

RequestFraming::Result RequestFraming::check(std::string& b, std::size_t maxBody, Progress& p) {
    Result result;
    if (p.headEnd == 0) {
        const std::size_t headEnd = b.find("\r\n\r\n", p.searched > 3 ? p.searched - 3 : 0);
        if (headEnd == std::string::npos) {
            p.searched = b.size();
            return {b.size() > maxHeadBytes ? State::Unframed : State::NeedMore, 0};
        }
        if (headEnd + 4 > maxHeadBytes)
            return {State::Unframed, headEnd + 4};
        // Later calls skip this block, so continueAsked is set just in the call that reads the
        // head, and the caller has to act on it then.
        readHead(b, headEnd, p, result.continueAsked);
    }
    result.end = p.headEnd;
    switch (p.body) {
    case Progress::Body::Unknown:
    case Progress::Body::Unframed:
        result.state = State::Unframed;
        break;
    case Progress::Body::Chunked: {
        const Result body = chunks(b, maxBody, p);
        result.state = body.state;
        result.end = body.end;
        break;
    }
    case Progress::Body::Length:
        // Testing the limit first refuses an oversized body from its declared length, before its
        // bytes arrive.
        if (p.length > maxBody) {
            result.state = State::TooLarge;
        } else if (b.size() >= p.headEnd + p.length) {
            result.state = State::Whole;
            result.end = p.headEnd + static_cast<std::size_t>(p.length);
        } else {
            result.state = State::NeedMore;
        }
        break;
    }
    return result;
}

} // namespace devserver
