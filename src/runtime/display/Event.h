// An event of the display list: a type, whether it bubbles up the parents, free data, and the
// object it was dispatched on. Listeners may stop it from reaching further objects.
#pragma once

#include <any>
#include <stdexcept>
#include <string>

namespace rt {

class DisplayObject;
class EventDispatcher;

class Event {
public:
    inline static const std::string ADDED{"added"};
    inline static const std::string ADDED_TO_STAGE{"addedToStage"};
    inline static const std::string REMOVED{"removed"};
    inline static const std::string REMOVED_FROM_STAGE{"removedFromStage"};
    inline static const std::string ENTER_FRAME{"enterFrame"};
    inline static const std::string TOUCH{"touch"};
    inline static const std::string RESIZE{"resize"};
    inline static const std::string CONTEXT_LOST{"contextLost"};
    inline static const std::string ROOT_CREATED{"rootCreated"};
    inline static const std::string CHANGE{"change"};

    explicit Event(std::string type, bool bubbles = false, std::any data = {});
    virtual ~Event() = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    const std::any& data() const { return data_; }
    // The data as T, or null when it holds something else.
    template <class T> const T* dataAs() const { return std::any_cast<T>(&data_); }

    // Where the event was dispatched, and the object whose listeners run now.
    EventDispatcher* target() const { return target_; }
    EventDispatcher* currentTarget() const { return currentTarget_; }
    // The same as display objects, or null for other dispatchers.
    DisplayObject* targetObject() const;
    DisplayObject* currentTargetObject() const;

    // The objects further up do not receive the event; the current one's listeners all run.
    void stopPropagation() { stopsPropagation_ = true; }
    // Not even the current object's remaining listeners run.
    void stopImmediatePropagation() { stopsPropagation_ = stopsImmediatePropagation_ = true; }
    bool stopsPropagation() const { return stopsPropagation_; }
    bool stopsImmediatePropagation() const { return stopsImmediatePropagation_; }

    template <class T> T& as() {
        if (auto* typed = dynamic_cast<T*>(this))
            return *typed;
        throw std::logic_error("Event.as: the event \"" + type_ + "\" is not of that class");
    }

private:
    friend class EventDispatcher;
    friend class DisplayObject;
    friend class TouchEvent;

    std::string type_;
    bool bubbles_;
    std::any data_;
    EventDispatcher* target_ = nullptr;
    EventDispatcher* currentTarget_ = nullptr;
    bool stopsPropagation_ = false;
    bool stopsImmediatePropagation_ = false;
};

} // namespace rt
