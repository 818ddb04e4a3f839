// The system clipboard's text. This base keeps the text in the process only; shared() is the
// desktop's (SDL's) once a window exists, and tests set their own.
#pragma once

#include <memory>
#include <string>

namespace rt {

class Clipboard {
public:
    Clipboard() = default;
    virtual ~Clipboard() = default;
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    virtual bool hasText() { return !text_.empty(); }
    // Empty when there is none.
    virtual std::string text() { return text_; }
    // False when the system refused it.
    virtual bool setText(const std::string& text) {
        text_ = text;
        return true;
    }

    static std::shared_ptr<Clipboard> shared();
    static void setShared(std::shared_ptr<Clipboard> clipboard);

private:
    std::string text_;
};

} // namespace rt
