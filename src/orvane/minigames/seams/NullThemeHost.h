// The theme of a game built without the theme library: it knows its language and styles nothing.
#pragma once

#include "orvane/minigames/seams/ThemeHost.h"

#include <string>

namespace orvane {

class NullThemeHost : public ThemeHost {
public:
    explicit NullThemeHost(std::string lang) : lang_(std::move(lang)) {}

    const std::string& lang() const override { return lang_; }
    void init() override {}
    void initModifiers() override {}

private:
    std::string lang_;
};

} // namespace orvane
