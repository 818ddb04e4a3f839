#include "orvane/log/SecretFilter.h"

#include "runtime/net/FormBody.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orvane {

namespace {

bool isKeyChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// JSON inside a JSON string shows its quotes escaped: level 0 is ", level 1 \", level 2 \\\".
// A quote preceded by a run of backslashes belongs to the level found by undoing one escape
// per odd run; the quote token of level L is 2^L - 1 backslashes and the quote.
int quoteLevel(std::size_t run) {
    int level = 0;
    while (run % 2 == 1) {
        run = (run - 1) / 2;
        ++level;
    }
    return level;
}

std::size_t tokenRun(int level) {
    return (std::size_t(1) << level) - 1;
}

std::size_t backslashesBefore(const std::string& text, std::size_t pos, std::size_t floor) {
    std::size_t run = 0;
    while (pos > floor && text[pos - 1] == '\\') {
        --pos;
        ++run;
    }
    return run;
}

// Where a key may begin: a quote (JSON) or the separator before a query pair.
constexpr auto STARTS = [] {
    std::array<bool, 256> t{};
    for (unsigned char c : std::string_view("\"?&#"))
        t[c] = true;
    return t;
}();

struct Cut {
    std::size_t begin, end;
    // < 0: the mask alone; else the mask in quotes of that level.
    int quoteLevel;
    // When not empty, put in place of the cut instead of the mask.
    std::string replacement = {};
};

std::string percentEncoded(std::string_view text) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3 / 2);
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~' || c == '*') {
            out += c;
        } else {
            out += '%';
            out += digits[u >> 4];
            out += digits[u & 15];
        }
    }
    return out;
}

bool maskFrom(std::string& text, std::size_t from, int depth);

class Scanner {
public:
    Scanner(std::string& text, std::size_t from, int depth) : text_(text), from_(from), depth_(depth) {}

    bool run() {
        std::string_view segment(text_.data() + from_, text_.size() - from_);
        // Most arguments are short words and numbers: one plain pass settles them.
        if (std::none_of(segment.begin(), segment.end(), [](char c) { return c == '"' || c == '='; }))
            return false;
        // An argument that is all one word may be a form body: its first pair counts.
        bool bare = std::none_of(segment.begin(), segment.end(), isSpace);
        std::size_t p = from_;
        if (bare)
            p = queryPair(from_);
        // The text is only read while scanning; the cuts are made at the end.
        const char* d = text_.data();
        const std::size_t n = text_.size();
        while (p < n) {
            while (p < n && !STARTS[static_cast<unsigned char>(d[p])])
                ++p;
            if (p >= n)
                break;
            p = text_[p] == '"' ? jsonKey(p) : queryPair(p + 1);
        }
        if (cuts_.empty())
            return false;
        rebuild();
        return true;
    }

private:
    // At a quote: when it opens a secret key followed by ':', cuts its value. Returns where to go on.
    std::size_t jsonKey(std::size_t p) {
        int level = quoteLevel(backslashesBefore(text_, p, from_));
        std::size_t t = tokenRun(level);
        std::size_t k = p + 1;
        while (k < text_.size() && isKeyChar(text_[k]))
            ++k;
        std::string_view key(text_.data() + p + 1, k - p - 1);
        if (key.empty() || !SecretFilter::isSecretKey(key))
            return p + 1;
        // The closing quote token of the same level.
        std::size_t q = k;
        while (q < text_.size() && text_[q] == '\\')
            ++q;
        if (q >= text_.size() || text_[q] != '"' || q - k != t)
            return p + 1;
        std::size_t j = skipSpace(q + 1);
        if (j >= text_.size() || text_[j] != ':')
            return p + 1;
        j = skipSpace(j + 1);
        if (j >= text_.size())
            return j;
        return value(j, level);
    }

    std::size_t value(std::size_t j, int level) {
        std::size_t t = tokenRun(level);
        char c = text_[j];
        if (c == '"' || c == '\\') {
            std::size_t q = j;
            while (q < text_.size() && text_[q] == '\\')
                ++q;
            if (q < text_.size() && text_[q] == '"' && q - j == t)
                return stringValue(q + 1, level);
            if (t > 0 || c == '"')
                return j + 1;
        }
        if (c == '{' || c == '[')
            return containerValue(j, level);
        std::size_t e = j;
        while (e < text_.size() && !isSpace(text_[e]) && text_[e] != ',' && text_[e] != '}' && text_[e] != ']' &&
               text_[e] != '"' && text_[e] != '\\')
            ++e;
        if (e == j)
            return j + 1;
        cuts_.push_back({j, e, level});
        return e;
    }

    // Content starts at cs; it ends at the first quote of this level or an outer one.
    std::size_t stringValue(std::size_t cs, int level) {
        std::size_t q = cs;
        for (; q < text_.size(); ++q) {
            if (text_[q] != '"')
                continue;
            std::size_t run = backslashesBefore(text_, q, cs);
            int l = quoteLevel(run);
            if (l <= level) {
                std::size_t end = q - tokenRun(l);
                cuts_.push_back({cs, end, -1});
                return q + 1;
            }
        }
        cuts_.push_back({cs, text_.size(), -1});
        return q;
    }

    std::size_t containerValue(std::size_t j, int level) {
        int depth = 0;
        bool inString = false;
        std::size_t q = j;
        for (; q < text_.size(); ++q) {
            char c = text_[q];
            if (c == '"') {
                int l = quoteLevel(backslashesBefore(text_, q, j));
                if (l < level) {
                    // The text this object was written in ends here.
                    cuts_.push_back({j, q - tokenRun(l), level});
                    return q;
                }
                if (l == level)
                    inString = !inString;
            } else if (!inString) {
                if (c == '{' || c == '[') {
                    ++depth;
                } else if (c == '}' || c == ']') {
                    if (--depth == 0) {
                        cuts_.push_back({j, q + 1, level});
                        return q + 1;
                    }
                }
            }
        }
        cuts_.push_back({j, q, level});
        return q;
    }

    // At the start of a "key=value" pair of a query, fragment or form body.
    std::size_t queryPair(std::size_t k) {
        std::size_t e = k;
        while (e < text_.size() && isKeyChar(text_[e]))
            ++e;
        if (e == k || e >= text_.size() || text_[e] != '=')
            return std::max(e, k);
        const bool secret = SecretFilter::isSecretKey(std::string_view(text_.data() + k, e - k));
        std::size_t vs = e + 1, ve = vs;
        while (ve < text_.size()) {
            char c = text_[ve];
            if (c == '&' || c == '#' || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || isSpace(c))
                break;
            ++ve;
        }
        if (secret) {
            if (ve > vs)
                cuts_.push_back({vs, ve, -1});
            return ve;
        }
        // An encoded value (a form field holding JSON or another form) is opened and masked inside.
        const std::string_view raw(text_.data() + vs, ve - vs);
        if (depth_ < SecretFilter::MAX_ENCODED_DEPTH && raw.find('%') != std::string_view::npos) {
            std::string decoded = *rt::FormBody::decode(raw, false);
            if (maskFrom(decoded, 0, depth_ + 1)) {
                cuts_.push_back({vs, ve, -1, percentEncoded(decoded)});
                return ve;
            }
        }
        return e;
    }

    std::size_t skipSpace(std::size_t i) const {
        while (i < text_.size() && isSpace(text_[i]))
            ++i;
        return i;
    }

    void rebuild() {
        std::string out;
        out.reserve(text_.size());
        out.append(text_, 0, cuts_.front().begin);
        std::size_t at = cuts_.front().begin;
        for (const Cut& cut : cuts_) {
            if (cut.begin < at)
                continue;
            out.append(text_, at, cut.begin - at);
            if (!cut.replacement.empty()) {
                out += cut.replacement;
            } else if (cut.quoteLevel >= 0) {
                out.append(tokenRun(cut.quoteLevel), '\\');
                out += '"';
                out += SecretFilter::MASK;
                out.append(tokenRun(cut.quoteLevel), '\\');
                out += '"';
            } else {
                out += SecretFilter::MASK;
            }
            at = cut.end;
        }
        out.append(text_, at, std::string::npos);
        text_.swap(out);
    }

    std::string& text_;
    std::size_t from_;
    int depth_;
    std::vector<Cut> cuts_;
};

bool maskFrom(std::string& text, std::size_t from, int depth) {
    if (from >= text.size())
        return false;
    return Scanner(text, from, depth).run();
}

// Keys compare without case and without underscores: "access_token", "accessToken" and "SID" match.
bool sameKey(std::string_view secret, std::string_view key) {
    std::size_t i = 0;
    for (const char c : key) {
        if (c == '_')
            continue;
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        while (i < secret.size() && secret[i] == '_')
            ++i;
        if (i >= secret.size())
            return false;
        const char s = secret[i] >= 'A' && secret[i] <= 'Z' ? static_cast<char>(secret[i] - 'A' + 'a') : secret[i];
        if (s != lower)
            return false;
        ++i;
    }
    while (i < secret.size() && secret[i] == '_')
        ++i;
    return i == secret.size();
}

} // namespace

bool SecretFilter::isSecretKey(std::string_view key) {
    // Underscores are skipped, so a key may be longer than its entry by a few of them.
    constexpr std::size_t longest = [] {
        std::size_t n = 0;
        for (std::string_view k : KEYS)
            n = std::max(n, k.size());
        return n;
    }();
    if (key.empty() || key.size() > 2 * longest)
        return false;
    for (std::string_view secret : KEYS)
        if (sameKey(secret, key))
            return true;
    return false;
}

bool SecretFilter::mask(std::string& text, std::size_t from) {
    return maskFrom(text, from, 0);
}

} // namespace orvane
