// A modal dialog listing the choices of a select control; listen turns the next pick among the
// select's values into a promise, cancelled when the dialog leaves first.
#pragma once

#include "orvane/minigames/view/VMiniGameDialog.h"

#include <memory>

namespace orvane {

class InfiniteContainer;
class Select;

class VMiniGameDialogSelect : public VMiniGameDialog {
public:
    VMiniGameDialogSelect();

    virtual void addList(const std::shared_ptr<InfiniteContainer>& list);
    // The item picked, when it is one of the select's values; cancelled with "cancelled" when the
    // dialog is hidden before. The select must outlive the promise.
    Promise<Value> listen(const Select& select);

    void resize(double width, double height) override;
    // Also drops every click listener of the list.
    void dispose() override;

    std::shared_ptr<InfiniteContainer> list;
};

} // namespace orvane
