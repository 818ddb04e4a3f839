// A drop-down list of suggestions under an Input: while the input has the focus every edit asks
// the source for matching items and shows them in a virtualized list; a tapped item closes the
// list and is reported; a tap anywhere else closes it. The source is a fixed array, matched by a
// case-insensitive substring of each item's label, or a function that answers with a promise.
#pragma once

#include "orvane/promise/Promise.h"
#include "orvane/scene/containers/Container.h"
#include "orvane/scene/containers/Spacing.h"
#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace orvane {

class InfiniteList;
class Input;
class NextTap;

class InputAutoComplete : public Container {
public:
    // Answers the items for the text as typed; they are shown unfiltered.
    using Fetcher = std::function<Promise<Value>(const std::string& text)>;
    using SearchFormat = std::function<std::string(const Value& item)>;

    // An array is a fixed source; anything else (a string, a number, null) suggests nothing.
    explicit InputAutoComplete(Value items = nullptr);
    explicit InputAutoComplete(Fetcher items);
    ~InputAutoComplete() override;

    // Put beneath everything and stretched to the whole box.
    void addBackground(const std::shared_ptr<rt::DisplayObject>& d);
    // A tap on one of its items selects.
    void addList(const std::shared_ptr<InfiniteList>& l);
    // Listens to the input's focus, blur and clear; the list shows in parent, else in the input's
    // parent at the time.
    void attachTo(const std::shared_ptr<Input>& i, const std::shared_ptr<rt::DisplayObjectContainer>& parent = nullptr);

    virtual Promise<Value> fetch(const std::string& str);
    // Settles once the list was filled; a refused or malformed answer is logged and changes nothing.
    virtual Promise<void> suggest();
    // Needs the input and a parent to show in; without them nothing happens.
    virtual void show();
    // Takes the list off the display without disposing it.
    virtual void hide();

    void setW(double value) override;
    void setH(double value) override;
    void dispose() override;

    // setup's table: the container's entries and spacing (by its fields).
    static const SetterTable<InputAutoComplete>& setters();

    rt::Signal<const Value&> signalSelected;
    Spacing spacing;
    std::shared_ptr<Input> input;
    std::shared_ptr<rt::DisplayObject> background;
    std::shared_ptr<InfiniteList> list;
    std::variant<Value, Fetcher> items;
    // The label an item is matched by; without one, the item's text form.
    SearchFormat itemSearchFormat;
    // Held weakly: the list is its child while open.
    std::weak_ptr<rt::DisplayObjectContainer> parentUsed;

protected:
    bool setProperty(std::string_view name, const Value& value) override;
    virtual void select();
    void detach();

    // Exists while the list is shown.
    std::unique_ptr<NextTap> nextTap_;

private:
    std::weak_ptr<InputAutoComplete> weakSelf();

    rt::SlotId focusSlot_ = 0;
    rt::SlotId blurSlot_ = 0;
    rt::SlotId clearSlot_ = 0;
    rt::SlotId changeSlot_ = 0;
};

} // namespace orvane
