/*
 * Shows a list in the inner rectangle and turns a click on it into a promised value. Each listen
 * call adds one click slot to the list and one hide handler to the dialog, which ends the wait.
 * Call it after addList and after any cleanup, since cleanup drops the hide handler.
 */
#include "orvane/minigames/view/VMiniGameDialogSelect.h"

#include "orvane/scene/containers/InfiniteContainer.h"
#include "orvane/scene/controls/Select.h"

#include <algorithm>

namespace orvane {

VMiniGameDialogSelect::VMiniGameDialogSelect() {
    classNames.push_back("select");
    isModal = true;
}

void VMiniGameDialogSelect::addList(const std::shared_ptr<InfiniteContainer>& l) {
    list = l;
    addChild(list);
}

Promise<Value> VMiniGameDialogSelect::listen(const Select& select) {
    Deferred<Value> deferred;
    const Promise<Value> result = deferred.promise();
    // Weak, because the list's own signal stores the handler and a strong pointer there would keep
    // the list alive.
    std::weak_ptr<InfiniteContainer> weakList = list;
    // The id is shared with the hide handler, which removes just this slot and leaves other click
    // listeners alone.
    auto clickSlot = std::make_shared<rt::SlotId>(0);
    if (list) {
        const Select* source = &select;
        *clickSlot = list->signalClick.add([deferred, source, weakList] {
            const auto l = weakList.lock();
            const Value* picked = l ? l->selectedItem() : nullptr;
            if (!picked)
                return;
            // Values are read at click time. With values 1, 2 and 3, picking 5 is ignored and the
            // promise keeps waiting.
            const Value values = source->values();
            if (values.is_array() && std::find(values.begin(), values.end(), *picked) != values.end())
                deferred.resolve(*picked);
        });
    }
    // Leaving the screen ends the listening, picked or not.
    signalHide.addOnce([result, weakList, clickSlot] {
        result.cancel("cancelled");
        if (const auto l = weakList.lock())
            l->signalClick.remove(*clickSlot);
    });
    return result;
}

void VMiniGameDialogSelect::resize(double width, double height) {
    VMiniGameDialog::resize(width, height);
    if (!list)
        return;
    list->setPosition(innerL(), innerT());
    list->resize(innerW(), innerH());
}

void VMiniGameDialogSelect::dispose() {
    // Click handlers can hold a bare pointer to a select, so they go before the rest is disposed
    // of.
    if (list)
        list->signalClick.removeAll();
    VMiniGameDialog::dispose();
}

} // namespace orvane
