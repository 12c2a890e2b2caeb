#pragma once

#include <array>
#include <cstdint>
#include <vector>

class KPuzzleData;
class KPuzzleAnyShape_Abstract;

namespace tessarion::balance {

/// One swap of two neighbouring cells.
struct Swap
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

/// What a bot cares for besides mana.
struct Taste
{
    double spirit = 0; ///< per spirit stone in a line: moves (or seconds) come back
    double stones = 0; ///< per ice, question or poison stone in a line
    double shape = 0;  ///< per cell of the goal shape already in place
    double supply = 0; ///< per rune of a large goal shape's colour on the board (a new rune counts one in five)
};

/// A bot's own picture of the board: the cells' flag bits, copied from the rule body, on which it tries swaps,
/// finds the lines they make, lets the rest fall (new runes unknown) and looks one swap further.
class BoardModel
{
public:
    static constexpr int kWidth = 5;
    static constexpr int kHeight = 7;

    BoardModel(const KPuzzleData& data, const KPuzzleAnyShape_Abstract* goalShape);

    /// Every swap the rule body would take: neighbours, diagonals included, neither frozen.
    std::vector<Swap> legalSwaps() const;
    /// The swap with the best worth, looking `depth` swaps ahead (1 or 2).
    Swap best(const std::vector<Swap>& swaps, const Taste& taste, int depth) const;

private:
    using Cells = std::array<std::uint16_t, kWidth * kHeight>;

    static std::uint16_t& at(Cells& c, int x, int y) { return c[static_cast<std::size_t>(y * kWidth + x)]; }
    static std::uint16_t at(const Cells& c, int x, int y) { return c[static_cast<std::size_t>(y * kWidth + x)]; }
    /// Mana and taste of the lines on `cells`; the matched cells are marked in `matched`.
    double lineWorth(const Cells& cells, const Taste& taste, std::array<bool, kWidth * kHeight>& matched) const;
    /// How close the board is to the goal shape: for the best placement, the cells already in place, less the
    /// steps the missing ones still have to travel (a swap moves a rune one step, diagonals included).
    double shapeCloseness(const Cells& cells) const;
    bool shapeComplete(const Cells& cells) const;
    /// Runes of the goal shape's colour the board holds or may soon hold, up to a few more than the shape needs.
    double shapeSupply(const Cells& cells) const;
    /// Matches lines and lets the rest fall until no known rune makes a line; the worth of all of it, later steps
    /// counting double as a combo.
    double settle(Cells& cells, const Taste& taste) const;
    double worth(Cells cells, const Swap& s, const Taste& taste, int depth) const;
    static void fall(Cells& cells, const std::array<bool, kWidth * kHeight>& matched);

    Cells m_cells{};
    const KPuzzleAnyShape_Abstract* m_shape;
    int m_shapeCells = 0;
    int m_shapeColour = 0;
};

} // namespace tessarion::balance
