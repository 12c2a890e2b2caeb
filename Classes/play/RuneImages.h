#pragma once

#include <string>

/// The pictures of a rune colour (0 light, 1 water, 2 tree, 3 fire, 4 dark). Every chooser gives an empty name for
/// a colour outside 0-4, and the callers then leave the sprite as it was.
namespace RuneImages {

inline constexpr const char* kQuestionStone = "puzzle_quest_question_stone.png";
inline constexpr const char* kPoisonStone = "puzzle_quest_poison_stone.png";

bool isColour(int colour);
std::string rune(int colour);
std::string ice(int colour);
std::string grey(int colour);
std::string matched(int colour);
/// Shard k of 1 to 5.
std::string shard(int colour, int k);
/// Names of the cached burst and shake animations.
std::string burst(int colour);
std::string shake(int colour);
/// Glow border of a spirit stone, mana digits and the sparkle of a colour.
std::string glowBorder(int colour);
std::string manaFont(int colour);
std::string sparkle(int colour);
/// The spirit glow of a colour for 1 to 5 turns left.
std::string glow(int colour, int turns);

/// The effect animations every play screen registers once: bursts, shakes, hint arrow, life crash and pages.
void registerAnimations();

} // namespace RuneImages
