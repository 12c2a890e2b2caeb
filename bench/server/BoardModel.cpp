#include "BoardModel.h"

#include "Classes/rules/KPuzzleData.h"
#include "Classes/rules/KPuzzleLogic_Base.h"
#include "Classes/rules/KRunePuzzleShape_Abstract.h"

#include <algorithm>
#include <cstdlib>

namespace tessarion::balance {
namespace {

constexpr std::uint16_t kUnknown = 0; // a rune yet to fall in: no colour the bot can count on
constexpr std::uint16_t kStones = PZCELL_ICE | PZCELL_RUNESTORE | PZCELL_POISON;
constexpr double kShapeDone = 60;
constexpr int kRefillSteps = 6;  // no rune of the colour at all: one has to come in with a refill
constexpr int kUnknownSteps = 2; // a rune still to fall in may be of the colour
constexpr double kUnknownChance = 0.2;
constexpr int kLargeShape = 11;         // from this size on a shape needs runes of its colour brought in by lines
constexpr double kLargeShapeDone = 500; // a large shape is worth far more than any line on the way
constexpr int kSpareSupply = 4;         // runes of the colour beyond the shape's own that still help
constexpr std::size_t kLookFurther = 10;
constexpr std::size_t kLookFurtherLarge = 40;

/// Mana of a colour's line power in one step, as the rule bodies reckon it.
double manaOf(int power)
{
    if (power <= 1)
        return 0;
    if (power <= 5)
        return power == 2 ? 1 : power == 3 ? 2 : power == 4 ? 4 : 8;
    return 8 + 8 * (power - 5);
}

} // namespace

BoardModel::BoardModel(const KPuzzleData& data, const KPuzzleAnyShape_Abstract* goalShape) : m_shape(goalShape)
{
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            at(m_cells, x, y) = data.m_Board.GetCell(x, y)->m_sFlag;
    if (m_shape) {
        for (int r = 0; r < m_shape->getHeight(); ++r)
            for (int c = 0; c < m_shape->getWidth(); ++c)
                if (m_shape->GetCell(c, r) >= 0) {
                    ++m_shapeCells;
                    m_shapeColour = m_shape->GetCell(c, r);
                }
    }
}

std::vector<Swap> BoardModel::legalSwaps() const
{
    std::vector<Swap> swaps;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {-1, 1}}) {
                const int x2 = x + dx, y2 = y + dy;
                if (x2 < 0 || x2 >= kWidth || y2 >= kHeight)
                    continue;
                if ((at(m_cells, x, y) & PZCELL_ICE) || (at(m_cells, x2, y2) & PZCELL_ICE))
                    continue;
                // Two runes alike change nothing but spend a move.
                if (at(m_cells, x, y) == at(m_cells, x2, y2))
                    continue;
                swaps.push_back({x, y, x2, y2});
            }
    return swaps;
}

double BoardModel::lineWorth(const Cells& cells, const Taste& taste, std::array<bool, kWidth * kHeight>& matched) const
{
    double total = 0;
    for (int colour = 0; colour < 5; ++colour) {
        const std::uint16_t bit = static_cast<std::uint16_t>(1u << colour);
        int power = 0;
        for (auto [dx, dy] : {std::pair{1, 0}, {0, 1}, {1, 1}, {-1, 1}}) {
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    // Start only at the first cell of a run.
                    const int px = x - dx, py = y - dy;
                    const bool inside = px >= 0 && px < kWidth && py >= 0 && py < kHeight;
                    if (!(at(cells, x, y) & bit) || (inside && (at(cells, px, py) & bit)))
                        continue;
                    int length = 0;
                    for (int cx = x, cy = y; cx >= 0 && cx < kWidth && cy < kHeight && (at(cells, cx, cy) & bit);
                         cx += dx, cy += dy)
                        ++length;
                    if (length < 4)
                        continue;
                    power += length - 2;
                    for (int k = 0, cx = x, cy = y; k < length; ++k, cx += dx, cy += dy) {
                        matched[static_cast<std::size_t>(cy * kWidth + cx)] = true;
                        const std::uint16_t flags = at(cells, cx, cy);
                        total += (flags & PZCELL_SPIRIT) ? taste.spirit : 0;
                        total += (flags & kStones) ? taste.stones : 0;
                    }
                }
        }
        total += manaOf(power);
    }
    return total;
}

bool BoardModel::shapeComplete(const Cells& cells) const
{
    const int w = m_shape->getWidth(), h = m_shape->getHeight();
    const std::uint16_t bit = static_cast<std::uint16_t>(1u << m_shapeColour);
    for (int xo = 0; xo + w <= kWidth; ++xo)
        for (int yo = 0; yo + h <= kHeight; ++yo) {
            bool fits = true;
            for (int c = 0; c < w && fits; ++c)
                for (int r = 0; r < h && fits; ++r)
                    fits = m_shape->GetCell(c, r) < 0 || (at(cells, xo + c, kHeight - 1 - yo - r) & bit);
            if (fits)
                return true;
        }
    return false;
}

double BoardModel::shapeCloseness(const Cells& cells) const
{
    if (!m_shape)
        return 0;
    const int w = m_shape->getWidth(), h = m_shape->getHeight();
    const std::uint16_t bit = static_cast<std::uint16_t>(1u << m_shapeColour);
    double best = -1e9;
    for (int xo = 0; xo + w <= kWidth; ++xo)
        for (int yo = 0; yo + h <= kHeight; ++yo) {
            std::array<bool, kWidth * kHeight> wanted{};
            for (int c = 0; c < w; ++c)
                for (int r = 0; r < h; ++r)
                    if (m_shape->GetCell(c, r) >= 0)
                        wanted[static_cast<std::size_t>((kHeight - 1 - yo - r) * kWidth + xo + c)] = true;
            // Each missing cell takes the nearest free rune of the colour; with none left it waits for a refill.
            std::array<bool, kWidth* kHeight> used = wanted;
            double value = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    if (!wanted[static_cast<std::size_t>(y * kWidth + x)])
                        continue;
                    if (at(cells, x, y) & bit) {
                        value += 1;
                        continue;
                    }
                    if (at(cells, x, y) == kUnknown) {
                        value += kUnknownChance; // a rune still to fall in has the shape's colour one time in five
                        continue;
                    }
                    int nearest = kRefillSteps;
                    std::size_t taken = used.size();
                    for (int y2 = 0; y2 < kHeight; ++y2)
                        for (int x2 = 0; x2 < kWidth; ++x2) {
                            const auto i = static_cast<std::size_t>(y2 * kWidth + x2);
                            const int d = std::max(std::abs(x2 - x), std::abs(y2 - y));
                            const bool source = (at(cells, x2, y2) & bit) && !(at(cells, x2, y2) & PZCELL_ICE);
                            const int cost = source ? d : at(cells, x2, y2) == kUnknown ? d + kUnknownSteps : 99;
                            if (!used[i] && cost < nearest) {
                                nearest = cost;
                                taken = i;
                            }
                        }
                    if (taken < used.size())
                        used[taken] = true;
                    value -= 0.35 * nearest;
                }
            best = std::max(best, value);
        }
    return best;
}

void BoardModel::fall(Cells& cells, const std::array<bool, kWidth * kHeight>& matched)
{
    for (int x = 0; x < kWidth; ++x) {
        int write = kHeight - 1;
        for (int y = kHeight - 1; y >= 0; --y)
            if (!matched[static_cast<std::size_t>(y * kWidth + x)])
                at(cells, x, write--) = at(cells, x, y);
        for (; write >= 0; --write)
            at(cells, x, write) = kUnknown;
    }
}

double BoardModel::shapeSupply(const Cells& cells) const
{
    const std::uint16_t bit = static_cast<std::uint16_t>(1u << m_shapeColour);
    double supply = 0;
    for (const std::uint16_t flags : cells)
        supply += (flags & bit) ? 1.0 : flags == kUnknown ? kUnknownChance : 0.0;
    return std::min(supply, static_cast<double>(m_shapeCells + kSpareSupply));
}

double BoardModel::settle(Cells& cells, const Taste& taste) const
{
    double value = 0;
    for (int step = 0; step < kHeight * kWidth; ++step) {
        std::array<bool, kWidth * kHeight> matched{};
        const double w = lineWorth(cells, taste, matched);
        if (std::find(matched.begin(), matched.end(), true) == matched.end())
            break;
        value += step == 0 ? w : 2 * w;
        fall(cells, matched);
    }
    return value;
}

double BoardModel::worth(Cells cells, const Swap& s, const Taste& taste, int depth) const
{
    std::swap(at(cells, s.x1, s.y1), at(cells, s.x2, s.y2));
    const bool large = m_shape && m_shapeCells >= kLargeShape && taste.supply > 0;
    // The goal shape is matched before any line. Matched now it is worth more than anything a further swap could
    // bring, or a bot looking ahead would put it off for ever.
    if (m_shape && shapeComplete(cells))
        return depth * ((large ? kLargeShapeDone : kShapeDone) + m_shapeCells);
    if (large) {
        // A large shape needs more runes of its colour than a board holds at the start, and new runes come in only
        // where lines went: lines of the other colours feed it, lines of its own colour cost it.
        double value = settle(cells, taste);
        value += taste.shape * shapeCloseness(cells) + taste.supply * shapeSupply(cells);
        if (depth < 2)
            return value;
        BoardModel after = *this;
        after.m_cells = cells;
        double next = value;
        for (const Swap& s2 : after.legalSwaps())
            next = std::max(next, after.worth(cells, s2, taste, 1));
        return value + next;
    }
    std::array<bool, kWidth * kHeight> matched{};
    double value = lineWorth(cells, taste, matched);
    // The shape is judged after the lines have gone: a line that takes runes out of it undoes work.
    fall(cells, matched);
    value += taste.shape * shapeCloseness(cells);
    if (depth < 2)
        return value;
    std::array<bool, kWidth * kHeight> cascade{};
    value += 2 * lineWorth(cells, taste, cascade); // a line that forms in the fall counts double, as a combo
    fall(cells, cascade);
    double next = 0;
    const BoardModel after = [&] {
        BoardModel m = *this;
        m.m_cells = cells;
        return m;
    }();
    for (const Swap& s2 : after.legalSwaps())
        next = std::max(next, after.worth(cells, s2, taste, 1));
    return value + 0.6 * next;
}

Swap BoardModel::best(const std::vector<Swap>& swaps, const Taste& taste, int depth) const
{
    // Only the most promising first swaps are looked at further.
    std::vector<std::pair<double, Swap>> ranked;
    ranked.reserve(swaps.size());
    for (const Swap& s : swaps)
        ranked.push_back({worth(m_cells, s, taste, 1), s});
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    if (depth < 2 || ranked.size() < 2)
        return ranked.empty() ? Swap{} : ranked.front().second;
    Swap choice = ranked.front().second;
    double top = -1;
    const std::size_t further = m_shape && m_shapeCells >= kLargeShape ? kLookFurtherLarge : kLookFurther;
    for (std::size_t i = 0; i < std::min(ranked.size(), further); ++i) {
        const double w = worth(m_cells, ranked[i].second, taste, 2);
        if (w > top) {
            top = w;
            choice = ranked[i].second;
        }
    }
    return choice;
}

} // namespace tessarion::balance
