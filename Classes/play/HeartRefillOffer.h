#pragma once

#include <functional>

namespace engine {
class Node;
}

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
