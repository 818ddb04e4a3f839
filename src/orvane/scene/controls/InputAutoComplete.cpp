/*
 * Turns focus, edits and clears of an attached input into a list of matching items placed under
 * it. attachTo() subscribes to the input; its handlers call suggest(), which passes the input's
 * text to fetch(), fills the list from the answer and calls show() if there are items. show() puts
 * the control on the display and starts a tap watcher, while a pick goes through select(), which
 * hides the list before dispatching signalSelected. Handlers hold the control weakly, so a late
 * promise or signal does nothing once it is gone.
 */
#include "orvane/scene/controls/InputAutoComplete.h"

#include "orvane/log/Log.h"
#include "orvane/scene/containers/InfiniteList.h"
#include "orvane/scene/display/NextTap.h"
#include "orvane/scene/text/Input.h"
#include "orvane/utils/StringUtils.h"
#include "runtime/display/DisplayObjectContainer.h"

#include <algorithm>
#include <exception>

namespace orvane {

namespace {

Log& log() {
    static Log& instance = Log::use(LogClass("orvane.scene.controls.InputAutoComplete"));
    return instance;
}

} // namespace

InputAutoComplete::InputAutoComplete(Value items) : items(std::move(items)) {}

InputAutoComplete::InputAutoComplete(Fetcher items) : items(std::move(items)) {}

InputAutoComplete::~InputAutoComplete() {
    detach();
}

// shared_from_this() needs an owning shared_ptr, so the methods that subscribe or show cannot run
// from a constructor.
std::weak_ptr<InputAutoComplete> InputAutoComplete::weakSelf() {
    return std::static_pointer_cast<InputAutoComplete>(shared_from_this());
}

void InputAutoComplete::addBackground(const std::shared_ptr<rt::DisplayObject>& d) {
    replaceBackground(background, d);
}

void InputAutoComplete::addList(const std::shared_ptr<InfiniteList>& l) {
    if (!l)
        return;
    list = l;
    std::weak_ptr<InputAutoComplete> weak = weakSelf();
    // The control owns the list and the list's signal holds this handler, so a strong capture
    // would form a cycle that keeps both alive.
    l->signalClick.add([weak] {
        if (auto self = weak.lock())
            self->select();
    });
    addChild(l);
}

void InputAutoComplete::attachTo(const std::shared_ptr<Input>& i,
                                 const std::shared_ptr<rt::DisplayObjectContainer>& parent) {
    // The stored slots belong to the previous input, so they must be removed before input is
    // replaced.
    detach();
    input = i;
    if (parent) {
        parentUsed = parent;
    } else if (i && i->parent()) {
        parentUsed = std::static_pointer_cast<rt::DisplayObjectContainer>(i->parent()->shared_from_this());
    } else {
        parentUsed.reset();
    }
    if (!i)
        return;
    std::weak_ptr<InputAutoComplete> weak = weakSelf();
    focusSlot_ = i->signalFocus().add([weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // A slot of 0 means no listener. A second focus without a blur in between must not add
        // another, or one edit would fetch twice.
        if (!self->changeSlot_)
            self->changeSlot_ = self->input->signalChange().add([weak] {
                if (auto s = weak.lock())
                    s->suggest();
            });
        self->suggest();
    });
    // An open list stays open until a tap closes it.
    blurSlot_ = i->signalBlur().add([weak] {
        auto self = weak.lock();
        if (self && self->changeSlot_) {
            self->input->signalChange().remove(self->changeSlot_);
            self->changeSlot_ = 0;
        }
    });
    clearSlot_ = i->signalClear.add([weak] {
        if (auto self = weak.lock())
            self->suggest();
    });
}

// input itself stays set, so suggest() can still read its text after the listeners are gone.
void InputAutoComplete::detach() {
    if (input) {
        input->signalFocus().remove(focusSlot_);
        input->signalBlur().remove(blurSlot_);
        input->signalClear.remove(clearSlot_);
        if (changeSlot_)
            input->signalChange().remove(changeSlot_);
    }
    focusSlot_ = blurSlot_ = clearSlot_ = changeSlot_ = 0;
}

Promise<Value> InputAutoComplete::fetch(const std::string& str) {
    if (const auto* fetcher = std::get_if<Fetcher>(&items)) {
        // Calling an empty std::function would throw, so it is answered with no items instead.
        if (!*fetcher)
            return Promise<Value>::resolvedWith(Value::array());
        try {
            Promise<Value> answer = (*fetcher)(str);
            return answer.valid() ? answer : Promise<Value>::resolvedWith(Value::array());
        } catch (...) {
            // A throw from the source becomes a rejection, so suggest() logs both kinds of failure
            // in one handler.
            return Promise<Value>::rejectedWith(Reason(std::current_exception()));
        }
    }
    const Value& fixed = std::get<Value>(items);
    if (!fixed.is_array())
        return Promise<Value>::resolvedWith(Value::array());
    if (str.empty())
        return Promise<Value>::resolvedWith(fixed);
    // Both sides are lowered before the search: "PAR" becomes "par", which keeps the label "Paris"
    // and drops "Lisbon".
    const std::string wanted = StringUtils::toLowerCase(str);
    Value kept = Value::array();
    for (const Value& item : fixed) {
        const std::string label = itemSearchFormat ? itemSearchFormat(item) : StringUtils::valueToText(item);
        if (StringUtils::toLowerCase(label).find(wanted) != std::string::npos)
            kept.push_back(item);
    }
    return Promise<Value>::resolvedWith(std::move(kept));
}

Promise<void> InputAutoComplete::suggest() {
    std::weak_ptr<InputAutoComplete> weak = weakSelf();
    return fetch(input ? input->text() : std::string())
        .then(
            [weak](const Value& result) {
                auto self = weak.lock();
                if (!self || !self->list)
                    return;
                if (!result.is_array()) {
                    log().warn("suggest: the source answered", result.type_name(), "instead of a list of items");
                    return;
                }
                // An empty answer still replaces the old items, but it does not open the list.
                self->list->setItems(std::make_shared<const Value>(result));
                if (!result.empty())
                    self->show();
            },
            [](const Reason& reason) { log().warn("suggest: the source refused:", reason.toString()); });
}

void InputAutoComplete::show() {
    const auto target = parentUsed.lock();
    if (!target || !input)
        return;
    // suggest() can call this again while the list is open; the running watcher is then kept.
    if (!nextTap_) {
        NextTap::Exclusions excluded{NextTap::Exclusion::object(shared_from_this()), NextTap::Exclusion::object(input)};
        nextTap_ = std::make_unique<NextTap>(std::move(excluded));
        std::weak_ptr<InputAutoComplete> weak = weakSelf();
        const NextTap* watcher = nextTap_.get();
        nextTap_->promise().then([weak, watcher](bool) {
            // A watcher replaced in the meantime closes nothing.
            if (auto self = weak.lock(); self && self->nextTap_.get() == watcher)
                self->hide();
        });
    }
    // At least 500 wide: an input of width 320 gives 500, one of 700 gives 700.
    setW(std::max(500.0, input->w()));
    setH(500);
    const rt::DisplayObjectContainer* inputParent = input->parent();
    rt::Point at{input->x(), input->y() + input->h()};
    // The point is in the coordinates of the input's parent: an input at y 40 with height 30 gives
    // y 70. It needs converting when the list is shown in a different container.
    if (inputParent != target.get() && inputParent)
        at = target->globalToLocal(inputParent->localToGlobal(at));
    if (parent() != target.get())
        target->addChild(shared_from_this());
    setPosition(at.x, at.y);
}

void InputAutoComplete::hide() {
    // The watcher ends with the list, so the next show() starts a fresh one.
    if (nextTap_) {
        nextTap_->dispose();
        nextTap_.reset();
    }
    removeFromParent();
}

void InputAutoComplete::select() {
    const Value* chosen = list ? list->selectedItem() : nullptr;
    // A tap beside the items selects none: nothing to report.
    if (!chosen)
        return;
    // Copied first, because chosen points into data owned elsewhere, which hiding or a signal
    // handler could change.
    const Value item = *chosen;
    hide();
    signalSelected.dispatch(item);
}

void InputAutoComplete::setW(double value) {
    Container::setW(value);
    if (background)
        Container::setWidth(*background, w());
    if (list) {
        // With a width of 500 and a paddingH() of 20 the list gets 480, starting at paddingL.
        list->setW(w() - spacing.paddingH());
        list->setX(spacing.paddingL);
    }
}

void InputAutoComplete::setH(double value) {
    Container::setH(value);
    if (background)
        Container::setHeight(*background, h());
    if (list) {
        list->setH(h() - spacing.paddingV());
        list->setY(spacing.paddingT);
    }
}

void InputAutoComplete::dispose() {
    detach();
    if (nextTap_) {
        nextTap_->dispose();
        nextTap_.reset();
    }
    Container::dispose();
}

const SetterTable<InputAutoComplete>& InputAutoComplete::setters() {
    static const SetterTable<InputAutoComplete> table = [] {
        SetterTable<InputAutoComplete> t(Container::setters());
        t.add("spacing", [](InputAutoComplete& a, const Value& v) { a.spacing.setup(v); });
        return t;
    }();
    return table;
}

bool InputAutoComplete::setProperty(std::string_view name, const Value& value) {
    return setters().apply(*this, name, value);
}

} // namespace orvane
