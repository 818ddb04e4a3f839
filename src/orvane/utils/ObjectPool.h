// Recycles objects that are costly to build (pop-ups, gem animations, list rows): a stack of
// free objects over a factory. Nothing is reset or checked on the way in or out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvane {

template <class T> class ObjectPool {
public:
    using Factory = std::function<std::shared_ptr<T>()>;

    // Objects built with T's default constructor.
    explicit ObjectPool(std::size_t size = 0) requires std::is_default_constructible_v<T>
        : ObjectPool(Factory([] { return std::make_shared<T>(); }), size) {}

    // An empty factory fails only once an object has to be made.
    explicit ObjectPool(Factory constr, std::size_t size = 0) : constr_(std::move(constr)) {
        objects_.reserve(size);
        for (std::size_t i = 0; i < size; ++i)
            objects_.push_back(make("ObjectPool"));
    }

    // The object given back last, or a new one when none is free.
    std::shared_ptr<T> getObject() {
        if (objects_.empty())
            return make("getObject");
        auto o = std::move(objects_.back());
        objects_.pop_back();
        return o;
    }

    void giveObject(std::shared_ptr<T> o) { objects_.push_back(std::move(o)); }

    std::uint32_t length() const { return static_cast<std::uint32_t>(objects_.size()); }

private:
    std::shared_ptr<T> make(const char* operation) const {
        if (!constr_)
            throw std::logic_error(std::string(operation) + ": No constructor for object pool");
        return constr_();
    }

    std::vector<std::shared_ptr<T>> objects_;
    Factory constr_;
};

} // namespace orvane
