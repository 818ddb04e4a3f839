/*
 * Keeps one list and fits it to the inner rectangle on each resize. A new list replaces the old
 * one and gets its place at the next resize; null only removes it.
 */
#include "orvane/minigames/view/VMiniGamePaymentDialogPlain.h"

#include "orvane/scene/containers/InfiniteContainer.h"

namespace orvane {

void VMiniGamePaymentDialogPlain::addList(const std::shared_ptr<InfiniteContainer>& l) {
    if (list && list->parent() == this)
        removeChild(list.get());
    list = l;
    if (list)
        addChild(list);
}

void VMiniGamePaymentDialogPlain::resize(double width, double height) {
    VMiniGamePaymentDialog::resize(width, height);
    if (!list)
        return;
    list->setPosition(innerL(), innerT());
    list->resize(innerW(), innerH());
}

} // namespace orvane
