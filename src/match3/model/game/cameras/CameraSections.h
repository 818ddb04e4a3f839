// A camera that walks view-sized sections of the board, column of sections by column, and stays
// on the current one while it still holds work.
#pragma once

#include "match3/model/game/cameras/Camera.h"

namespace match3 {

class Cell;

class CameraSections : public Camera {
public:
    // Sections are cut from the game's grid as it is now.
    CameraSections(Game& game, std::string type);

    std::vector<GridRect> sections;
    std::size_t section = 0;

    GridRect& getViewport(GridRect& viewport) override;
    virtual bool hasObjectives(const GridRect& section) const;
    std::vector<GridRect> createSections() const;

protected:
    // Column by column over the section's cells, true at the first one that qualifies.
    template <class F> bool anyCell(const GridRect& area, F qualifies) const {
        for (int x = area.x; x < area.right(); ++x)
            for (int y = area.y; y < area.bottom(); ++y)
                if (const Cell* cell = cellAt(x, y); cell != nullptr && qualifies(*cell))
                    return true;
        return false;
    }

private:
    const Cell* cellAt(int x, int y) const;
};

} // namespace match3
