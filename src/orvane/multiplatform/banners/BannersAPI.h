// The banner-ad service of the facade's `banners` slot, which this game leaves empty: a flavour
// inserts and removes a banner. This base does neither.
#pragma once

#include "orvane/multiplatform/ExternalBaseAPI.h"

namespace orvane {

class BannersAPI : public ExternalBaseAPI {
public:
    virtual void insert() {}
    virtual void remove() {}
};

} // namespace orvane
