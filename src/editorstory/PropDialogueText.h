// The text of one dialogue line. Its view dispatches signalEnter when Enter is released in the
// field, so that the author can type a scene line by line.
#pragma once

#include "runtime/signal/Signal.h"
#include "utils/model/props/PropText.h"

namespace editorstory {

class PropDialogueText : public utils::PropText {
public:
    explicit PropDialogueText(std::string name = {}, orvane::Value text = nullptr)
        : PropText(std::move(name), std::move(text)) {}

    rt::Signal<> signalEnter;
    rt::Signal<> signalFocus;
};

} // namespace editorstory
