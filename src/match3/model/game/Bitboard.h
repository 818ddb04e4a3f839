// One bit per cell of a board of at most 32 × 32 cells: a 32-bit word per row, bit x for
// column x. Rows and columns outside read as empty, so neighbours are shifts and row steps.
#pragma once

#include <array>
#include <cstdint>

namespace match3 {

class Bitboard {
public:
    static constexpr int SIDE = 32;
    using Row = std::uint32_t;

    static constexpr bool fits(unsigned width, unsigned height) { return width <= SIDE && height <= SIDE; }
    // Columns [from, to) of a row, clipped to the board's side.
    static constexpr Row columns(int from, int to) {
        from = from < 0 ? 0 : from;
        to = to > SIDE ? SIDE : to;
        if (from >= to)
            return 0;
        const Row upTo = to == SIDE ? ~Row{0} : (Row{1} << to) - 1;
        return upTo & ~((Row{1} << from) - 1);
    }

    Row row(int y) const { return y >= 0 && y < SIDE ? rows_[static_cast<unsigned>(y)] : 0; }
    bool test(int x, int y) const { return x >= 0 && x < SIDE && ((row(y) >> x) & 1u) != 0; }
    void set(unsigned x, unsigned y) { rows_[y] |= Row{1} << x; }
    void reset(unsigned x, unsigned y) { rows_[y] &= ~(Row{1} << x); }
    void setRow(unsigned y, Row bits) { rows_[y] = bits; }
    void clear() { rows_.fill(0); }
    void fill() { rows_.fill(~Row{0}); }
    Bitboard& operator|=(const Bitboard& other) {
        for (int y = 0; y < SIDE; ++y)
            rows_[static_cast<unsigned>(y)] |= other.rows_[static_cast<unsigned>(y)];
        return *this;
    }
    bool empty() const {
        for (Row r : rows_)
            if (r != 0)
                return false;
        return true;
    }

private:
    std::array<Row, SIDE> rows_{};
};

} // namespace match3
