#pragma once

#include <functional>

namespace engine {
class Node;
}

class LayerPopup;

/// What the refill offer does when the player says yes: `refilled` once the hearts are full, `toShop` when the
/// player, short of gems, chose to buy some; `declined` when the offer ends with neither (a No to either question).
struct HeartRefillHandlers
{
    std::function<void()> refilled;
    std::function<void()> toShop;
    std::function<void()> declined;
};

inline constexpr int kHeartRefillGems = 3;
inline constexpr int kHeartRefillHearts = 6;

/// Asks whether to refill the hearts for gems, and leads on to the shop when the gems are short. The popups go
/// on `parent`; a No leaves everything as it was.
void offerHeartRefill(engine::Node& parent, HeartRefillHandlers handlers);

// The steps of the offer, for a screen that answers its popups with handlers of its own.

/// The no-hearts question on `parent`, told to analytics; the caller sets its handler.
LayerPopup* askHeartRefill(engine::Node& parent);
/// The answer Yes: 3 gems become 6 hearts. False, with nothing taken, when the player has fewer gems.
bool refillHearts();
/// The question whether to buy gems, short of them, on `parent`; the caller sets its handler.
LayerPopup* askToBuyGems(engine::Node& parent);
