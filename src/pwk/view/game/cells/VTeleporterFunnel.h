// The edition's teleporter: a red funnel over the source cell's lower edge, a blue one under the
// target cell's upper edge, and no link between them.
#pragma once

#include "match3/view/game/cells/VTeleporter.h"

#include <string>

namespace pwk {

class VTeleporterFunnel : public match3::VTeleporter {
public:
    using VTeleporter::VTeleporter;

protected:
    std::shared_ptr<rt::DisplayObject> createEntryDisplay() override;
    std::shared_ptr<rt::DisplayObject> createExitDisplay() override;
    std::shared_ptr<rt::DisplayObject> createLinkDisplay() override { return nullptr; }

private:
    std::shared_ptr<rt::DisplayObject> funnel(const std::string& name);
};

} // namespace pwk
