/*
 * Lays out one difficulty's stages as a winding map and turns a tap on an open stone into a stage
 * choice. init fixes the mode, then adds the header, the map and the back button. The map goes
 * into three sprite batches, filled by updateLevelList through addStone, which also sets the
 * content size that addMap reads afterwards. MissionInfo::getMyLevel steers the drawing: stages
 * below that index are cleared, the one at it is next, and those above it are locked.
 */
#include "Classes/frontend/ClassicModeLayer.h"

#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/frontend/ModeMapParts.h"
#include "Classes/services/EventDispatcher.h"
#include "Classes/ui/SoundManager.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"

#include <algorithm>

using namespace engine;

namespace {

constexpr float kHeaderFontSize = 22.5f;
constexpr float kHeaderMaxWidth = 130;
constexpr float kHeaderMinFontSize = 8;
constexpr Vec2 kHeaderPosition{84, 423.5f};
constexpr Color3B kRankColour{255, 138, 0};
constexpr int kMapZ = 1; // the dots, numbers and stars over the stones
constexpr int kLockZ = 3;
// Where the pieces of a stage stand from its stone's lower left corner.
constexpr Vec2 kStoneCentre{31, 31};
constexpr Vec2 kLockOffset{31, 9};
constexpr float kStarSpacing = 17.5f;
constexpr float kStarsCentreX = 39;
constexpr float kDotGap = 2;
constexpr float kHorizontalDotY = 28.5f;
constexpr float kVerticalDotTop = 102;
constexpr float kContentTrim = 32;

// Indexed by GameMode, so the entries must stay in the order of its values. Hard has rows 20
// taller and stones raised by 20, which makes room for the stars below them.
const ClassicModeLayer::Look kLooks[] = {
    {"classic_easy_mode_icon.png", "classic_easy_stone.png", {255, 216, 0}, "Easy", 106, 0, 113, false},
    {"classic_normal_mode_icon.png", "classic_normal_stone.png", {144, 255, 49}, "Normal", 106, 0, 113, false},
    {"classic_hard_mode_icon.png", "classic_hard_stone.png", {255, 0, 0}, "Hard", 126, 20, 133, true},
};

// Rounds up to whole rows of three: 7 stages need 3 rows, and 0 stages need none.
int rowsFor(int count)
{
    return (count + 2) / 3;
}

} // namespace

const ClassicModeLayer::Look& ClassicModeLayer::lookOf(GameMode mode)
{
    // A mode outside the table gets the nearest entry instead of reading past the array.
    return kLooks[std::clamp(static_cast<int>(mode), 0, static_cast<int>(GAMEMODE_HARD))];
}

ClassicModeLayer* ClassicModeLayer::create(SubLayerType type)
{
    auto* layer = engine::create<ClassicModeLayer>(type);
    if (!layer)
        return nullptr;
    layer->setPosition({0, 0});
    layer->setAnchorPoint({0, 0});
    return layer;
}

bool ClassicModeLayer::init(SubLayerType type)
{
    // The range check comes before the cast below, which relies on the three sublayer types having
    // the same values as their game modes.
    if (!MenuLayerBase::init() || type < SUBLAYER_EASY || type > SUBLAYER_HARD)
        return false;
    m_type = type;
    m_mode = static_cast<GameMode>(type);
    addHeader();
    addMap();
    ModeMapParts::addBackButton(*this);
    return true;
}

Vec2 ClassicModeLayer::stoneCorner(GameMode mode, int count, int index)
{
    // Row 0 is the top one, so its y is the largest. With 7 stages there are 3 rows: on easy,
    // index 4 lies in row 1 at y = 1 * 106 + 7 = 113; on hard, index 0 lies at 2 * 126 + 7 + 20 =
    // 279.
    const Look& look = lookOf(mode);
    const int row = index / 3;
    const int column = ModeMapParts::windingColumn(index);
    return {column * kColumnWidth + kFirstColumnX,
            (rowsFor(count) - 1 - row) * look.rowHeight + kBottomMargin + look.stoneRaise};
}

// Header ------------------------------------------------------------------------------------------------------------

void ClassicModeLayer::addHeader()
{
    const Look& look = lookOf(m_mode);
    addSprite("classic_mode_bg.png", {0, 0}, {0.5f, 67});
    addSprite(look.icon, {0, 0}, {41.5f, 407.5f});
    ModeMapParts::addStorm(*this, m_mode);
    addHeaderLabel();
    m_rankLabel = ModeMapParts::addWeeklyRank(*this, m_mode, {248, 430}, {248, 417}, kRankColour);
}

/// "Hard IV": the name and the numeral of the stage to play next, or of the last stage once all are cleared.
void ClassicModeLayer::addHeaderLabel()
{
    const Look& look = lookOf(m_mode);
    const int count = MissionInfo::getAllMissionCount(m_mode);
    const int reached = MissionInfo::getMyLevel(m_mode);
    // `reached` counts from 0 and the numeral from 1: with 13 stages and 3 cleared, stage 4 shows
    // as "IV"; with all 13 cleared it stays at "XIII".
    const int shown = reached < count ? reached + 1 : count;
    const std::string text = KLocalizedString(look.nameKey) + " " + StringUtil::getRomaNum(shown);
    LabelTTF* label = addLabelTTF(text, kHeaderFontSize, look.headerColour, {0, 0.5f}, kHeaderPosition);
    if (!label)
        return;
    label->enableShadow({1, -1}, 255);
    shrinkToWidth(*label, kHeaderMaxWidth, kHeaderMinFontSize);
}

// Map ---------------------------------------------------------------------------------------------------------------

void ClassicModeLayer::addMap()
{
    QXScrollView* scroll = ModeMapParts::addMapScroll(*this, {kViewWidth, kViewHeight});
    m_scroll = scroll;
    // The batches are added with equal z, so this order puts the numbers over the stones and the
    // locks over both. Stones and locks share a sheet but need separate batches, because the
    // numbers lie between them.
    for (auto [batch, sheet] : {std::pair{&m_stones, ModeMapParts::kMapSheet}, std::pair{&m_numbers, "image2-hd.png"},
                                std::pair{&m_locks, ModeMapParts::kMapSheet}}) {
        SpriteBatchNode* node = SpriteBatchNode::create(sheet, ModeMapParts::kBatchCapacity);
        if (node)
            scroll->addContent(node, 0, 0);
        *batch = node;
    }
    // Must run before the size is read, since it sets the content size of the stone batch. 13 easy
    // stages make 5 rows and a height of 5 * 106 - 32 = 498.
    updateLevelList();
    const Size content = m_stones ? m_stones.get()->getContentSize() : Size(kViewWidth, 0);
    scroll->setScrollContentSize(content);
    scroll->setScrollOffset({0, content.height - lookOf(m_mode).scrollStart});
    scroll->adjustPosition();
    scroll->setDelegate(this);
}

void ClassicModeLayer::updateLevelList()
{
    const int count = MissionInfo::getAllMissionCount(m_mode);
    const int reached = MissionInfo::getMyLevel(m_mode);
    for (int i = 0; i < count; ++i)
        addStone(i, count, reached);
    // An empty table has no row: the map is then empty rather than of negative height.
    const float height = std::max(0.0f, lookOf(m_mode).rowHeight * rowsFor(count) - kContentTrim);
    if (m_stones)
        m_stones.get()->setContentSize({kViewWidth, height});
}

void ClassicModeLayer::addStone(int index, int count, int reached)
{
    const Vec2 corner = stoneCorner(m_mode, count, index);
    const bool open = index <= reached;
    // Only an open stone is given a stage tag, from which the tap handler reads the stage index
    // back.
    if (Sprite* stone = ModeMapParts::addFrame(m_stones.get(), lookOf(m_mode).stone, {0, 0}, corner); stone && open)
        stone->setTag(ModeMapParts::kStageTagBase + index);
    if (!open)
        ModeMapParts::addFrame(m_locks.get(), "quest_locked.png", {0.5f, 0}, corner + kLockOffset, kLockZ);
    ModeMapParts::addFrame(m_numbers.get(), StringUtil::getFormatString("stage_%d.png", index + 1), {0.5f, 0.5f},
                           corner + kStoneCentre, kMapZ);
    if (lookOf(m_mode).stars)
        addStars(index < reached ? index : -1, corner);
    // The first stage has no stage before it, and so no dots leading in.
    if (index > 0)
        addPathDot(index, reached, corner);
}

/// A cleared stage (`index` not -1) shows the stars it earned under its stone; any other shows the empty deck.
void ClassicModeLayer::addStars(int index, Vec2 corner)
{
    if (index < 0) {
        ModeMapParts::addFrame(m_stones.get(), "quest_star_deck.png", {0.5f, 1}, {corner.x + kStoneCentre.x, corner.y},
                               kMapZ);
        return;
    }
    const MissionInfo* info = MissionInfo::getMissionInfo(m_mode, index);
    const int stars = info ? info->getStarCount() : 0;
    // Star frames are anchored at their middle, so kStarsCentreX includes half a spacing. Three
    // stars stand at 12.75, 30.25 and 47.75 from the corner, a single one at 30.25.
    const float firstX = corner.x + kStarsCentreX - stars * kStarSpacing / 2;
    for (int s = 0; s < stars; ++s)
        ModeMapParts::addFrame(m_stones.get(), "quest_star.png", {0.5f, 1}, {firstX + s * kStarSpacing, corner.y},
                               kMapZ);
}

/// The dots from the stage before: along the row to the left edge of the right-hand stone of the pair, or down
/// from the row above. The dots into the next stage to play are the bright ones.
void ClassicModeLayer::addPathDot(int index, int reached, Vec2 corner)
{
    // Once all stages are cleared no index equals `reached`, and no dots are bright.
    const bool current = index == reached;
    if (index % 3 == 0) {
        // The first stone of a row is reached from above. The dots hang from 102 above its corner,
        // which is 4 below the upper stone's corner on easy and normal and 24 below it on hard,
        // clear of the stars there.
        ModeMapParts::addFrame(m_stones.get(), current ? "quest_dot_vert_cur.png" : "quest_dot_vert.png", {0.5f, 1},
                               {corner.x + kStoneCentre.x, corner.y + kVerticalDotTop}, kMapZ);
        return;
    }
    const bool odd = ModeMapParts::isOddRow(index);
    const char* frame = !current ? "quest_dot_horz.png"
                        : odd    ? "quest_dot_horz_cur_reverse.png"
                                 : "quest_dot_horz_cur.png";
    // Odd rows run from right to left, so there the right-hand stone is the previous one, a column
    // further on. From a corner at x = 130 the dots end at 228 in an odd row and at 128 in an even
    // one.
    const float x = odd ? corner.x + kColumnWidth - kDotGap : corner.x - kDotGap;
    ModeMapParts::addFrame(m_stones.get(), frame, {1, 0.5f}, {x, corner.y + kHorizontalDotY}, kMapZ);
}

// Taps --------------------------------------------------------------------------------------------------------------

void ClassicModeLayer::onQXScrollViewTapNode(Node* node)
{
    // Played before the checks, so a tap that hits no stage is heard as well.
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    const int stage = node ? ModeMapParts::stageOfTag(node->getTag()) : -1;
    if (stage < 0)
        return;
    // The choice is stored and saved before the event goes out, because the listener starts
    // whichever stage is selected at that moment.
    ReadyGameInfo::sharedInstance()->selectMissionStage(m_mode, stage);
    g_Data.Save();
    EventDispatcher::sharedInstance()->dispatchEvent(EVENT_SELECT_ITEM);
}
