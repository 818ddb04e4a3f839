// One named, editable value of an editor sheet: conversion hooks (parse, format, validate), an
// optional list of allowed values, the size of its view and two change signals. The kinds change
// behaviour through the three hooks only.
#pragma once

#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <functional>
#include <string>

namespace utils {

class Properties;

class Prop {
public:
    using Formattor = std::function<std::string(const orvane::Value&)>;
    using Parsor = std::function<orvane::Value(const orvane::Value&)>;
    using Validator = std::function<bool(const orvane::Value&)>;
    using SelectFunction = std::function<orvane::Value()>;

    // The initial value is stored unchanged: no hook or allowed list is set yet.
    explicit Prop(std::string name = {}, orvane::Value data = nullptr);
    virtual ~Prop() = default;
    Prop(const Prop&) = delete;
    Prop& operator=(const Prop&) = delete;

    std::string name;
    // Shown instead of name when not empty.
    std::string displayName;
    orvane::Value defaultData;
    int width = 200;
    int height = 80;
    bool hasView = true;
    bool visible = true;
    bool newLine = false;
    Formattor formattor;
    Parsor parsor;
    Validator validator;
    // The group the prop was added to.
    Properties* properties = nullptr;
    // Code changed the value: views refresh.
    rt::Signal<> signalSet;
    // The user changed the value: owners apply it, views refresh.
    rt::Signal<> signalInput;

    const orvane::Value& data() const { return data_; }
    // Stores parse(value); dispatches nothing.
    void setData(const orvane::Value& value) { data_ = parse(value); }

    // The allowed values: a list, or a function asked each time the list is needed; a null list
    // (the default) and no function mean none.
    void setSelect(orvane::Value list);
    void setSelect(SelectFunction function);
    void clearSelect();
    bool hasSelect() const;
    orvane::Value selectableValues() const;

    // The formatted value, else the value as plain text.
    std::string str() const;
    // The parser's result (or the input), replaced by the first allowed value when a non-empty
    // allowed list lacks it.
    orvane::Value parse(const orvane::Value& input) const;
    bool isValid(const orvane::Value& value) const { return validator ? validator(value) : true; }

private:
    orvane::Value data_;
    orvane::Value selectList_;
    SelectFunction selectFunction_;
};

// A value as the editor shows it: null as "null", booleans as true and false, numbers in their
// shortest form, lists joined by commas.
std::string valueText(const orvane::Value& value);

} // namespace utils
