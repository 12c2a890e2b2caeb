#pragma once

#include "Classes/data/GameMode.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

class MenuLayerBase;
class QXScrollView;

#include <string>

namespace engine {
class LabelTTF;
class Sprite;
class SpriteBatchNode;
} // namespace engine

/// What the classic level map and the quest stage map share: the storm over the mode's emblem, the weekly rank in
/// the header, the pulsing back button that returns to the mode selection, and the tags that name a stage.
namespace ModeMapParts {

/// A stage's node in a map carries this plus the stage's index; every other node carries a tag of 0 or none.
inline constexpr int kStageTagBase = 10000;
inline constexpr int kLastStageIndex = 9998;
inline constexpr int kBatchCapacity = 29;
inline constexpr const char* kMapSheet = "AT_QuestMode.png";

/// Both maps wind three stages a row, left to right on even rows and back on odd ones.
bool isOddRow(int index);
int windingColumn(int index);
/// A frame of the batch's sheet added to the batch with a tag of 0; null when the batch or the frame is missing.
engine::Sprite* addFrame(engine::SpriteBatchNode* batch, const std::string& frame, engine::Vec2 anchor,
                         engine::Vec2 position, int zOrder = 0, int tag = 0);
/// The index of the stage that a tapped node stands for, or -1 when its tag names none.
int stageOfTag(int tag);
/// Adds the golden storm over the mode's emblem.
void addStorm(MenuLayerBase& layer, int kind);
/// Adds the caption "weekly ranking" and under it the player's rank in the mode (or the no-record text); returns
/// the rank label.
engine::LabelTTF* addWeeklyRank(MenuLayerBase& layer, GameMode mode, engine::Vec2 title, engine::Vec2 rank,
                                engine::Color3B colour);
/// Adds the map's scroll view of `view` points, above the bottom bar.
QXScrollView* addMapScroll(MenuLayerBase& layer, engine::Size view);
/// Adds the back button at the left edge; its tap goes back to the mode selection.
void addBackButton(MenuLayerBase& layer);

} // namespace ModeMapParts
