// A prop whose value is a track entity, shown as a preview of it; 800 × 800.
#pragma once

#include "utils/model/props/Prop.h"

#include <memory>
#include <string>

namespace match3 {

class TrackEntity;

class PropTrackEntity : public utils::Prop {
public:
    explicit PropTrackEntity(std::string name = {}, std::shared_ptr<TrackEntity> entity = nullptr)
        : Prop(std::move(name)), entity(std::move(entity)) {
        width = 800;
        height = 800;
    }

    std::shared_ptr<TrackEntity> entity;
};

} // namespace match3
