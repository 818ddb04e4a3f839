// The preview of the asset sheet: a track entity whose preview's modifier taps set the asset's tip,
// width and height.
#pragma once

#include "match3/model/editor/PropTrackEntity.h"

namespace match3 {

class PropTrackAsset : public PropTrackEntity {
public:
    using PropTrackEntity::PropTrackEntity;
};

} // namespace match3
