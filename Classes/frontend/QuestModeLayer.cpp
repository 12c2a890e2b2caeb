/*
 * Builds the quest map and its panel, and starts the chosen stage once a heart has been paid. The
 * next stage to play, looked up in init, decides how many tiles are laid, where the highlight
 * begins and whether the start button works. A tap on a tile goes from its tag to selectLevel,
 * which records the stage here and in the shared ReadyGameInfo and refills the panel. Starting
 * writes that choice again and takes the heart, offering a refill when there is none; the event
 * then posted carries no stage, so ReadyGameInfo must be right beforehand.
 */
#include "Classes/frontend/QuestModeLayer.h"

#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/frontend/ItemShopLink.h"
#include "Classes/frontend/ModeMapParts.h"
#include "Classes/play/HeartRefillOffer.h"
#include "Classes/services/EventDispatcher.h"
#include "Classes/ui/PropValueSprite.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <GLES2/gl2.h>

using namespace engine;

namespace {

constexpr float kPanelFontSize = 13;
constexpr float kPanelX = 35.5f;
constexpr Color3B kCaptionColour{99, 26, 0};
constexpr Color3B kRankColour{4, 187, 255};
constexpr Color3B kProgressColour{30, 255, 0};
constexpr int kShapeTokens = 8;
// The highlight lies over the tiles but under numbers, stars and horizontal dots, so a selected
// stage stays readable.
constexpr int kTileZ = 0, kHighlightZ = 1, kMarkZ = 2, kVerticalDotZ = 1;
// Measured from the tile's lower left corner. The x part also centres the vertical dots, which
// keeps them in line with the number.
constexpr Vec2 kNumberOffset{27, 31};
constexpr float kDotGap = 7;
constexpr float kHorizontalDotY = 20;
constexpr float kVerticalDotDrop = 3;
constexpr Vec2 kStartPosition{178.5f, 339};
constexpr std::uint8_t kDisabledOpacity = 110;

/// "Combo(5), " with the localised name of the goal.
std::string goalPiece(const char* nameKey, const std::string& value)
{
    // Every piece ends in a comma and a space so that pieces can simply be joined;
    // getMissionString cuts the last pair off.
    return KLocalizedString(nameKey) + "(" + value + "), ";
}

/// A goal of shapes names how many it asks for: the first empty place among its eight.
std::string shapePiece(const std::string& data)
{
    // The index of the first empty place equals the number of filled places before it: with places
    // 0 to 2 filled and place 3 empty, the piece reads "(3)".
    for (int i = 0; i < kShapeTokens; ++i) {
        if (StringUtil::getStringTok(data, ",", i).empty())
            return goalPiece("text_shape", std::to_string(i));
    }
    return "";
}

} // namespace

QuestModeLayer* QuestModeLayer::create()
{
    auto* layer = engine::create<QuestModeLayer>();
    if (!layer)
        return nullptr;
    layer->setPosition({0, 0});
    layer->setAnchorPoint({0, 0});
    return layer;
}

bool QuestModeLayer::init()
{
    if (!MenuLayerBase::init())
        return false;
    // An empty stage table gives -1, and then there are no tiles, the start button is disabled and
    // no stage is selected.
    const int next = MissionInfo::getNextLevelIndex(m_mode);
    addHeader();
    addPanel();
    // The order matters from here on: the tiles need the batch and scroll view made by addMap, and
    // selectLevel needs both the panel's labels and the tiles, whose position the highlight takes
    // over.
    addMap();
    updateQuestList(next);
    addButtons(next >= 0);
    updateMissionInfo();
    if (next >= 0)
        selectLevel(next);
    return true;
}

Vec2 QuestModeLayer::tileCorner(int index)
{
    const int row = index / 3;
    const int column = ModeMapParts::windingColumn(index);
    // Stage index 4 is in row 1, column 1, and so gets the corner {130, 87}; index 3 before it is
    // in column 2 at {230, 87}.
    return {column * kColumnWidth + kFirstColumnX, kBottomMargin + row * kRowHeight};
}

// Header and panel --------------------------------------------------------------------------------------------------

void QuestModeLayer::addHeader()
{
    addSprite("quest_bg.png", {0, 0}, {0.5f, 67});
    ModeMapParts::addStorm(*this, m_mode);
    m_progressLabel = addLabelTTF("", 15, kProgressColour, {0, 0.5f}, {81.5f, 415});
}

void QuestModeLayer::addPanel()
{
    m_stageLabel = addPanelRow("text_level", 374.5f, {210, 30, 0});
    m_limitLabel = addPanelRow("text_gamemode", 349.5f, {63, 148, 0});
    m_missionLabel = addPanelRow("text_mission", 322, {0, 108, 255});
    if (LabelTTF* limit = m_limitLabel.get()) {
        // The icon is a child of the limit's value label, so its position counts from that label.
        // It stays hidden until showLimit meets a stage limited by moves.
        m_spiritIcon = addSpriteFrame("shop_spirit_7.png", {0, 0}, {0, -4}, 0, limit);
        if (Sprite* icon = m_spiritIcon.get()) {
            icon->setScale(0.5f);
            icon->setVisible(false);
        }
    }
}

/// A caption "Mode: " and the empty value label that begins where it ends.
LabelTTF* QuestModeLayer::addPanelRow(const char* captionKey, float y, Color3B valueColour)
{
    const std::string caption = StringUtil::getFormatString("%s: ", KLocalizedString(captionKey).c_str());
    LabelTTF* label = addLabelTTF(caption, kPanelFontSize, kCaptionColour, {0, 0.5f}, {kPanelX, y});
    // The caption's width depends on the language, so the value's start is measured; without a
    // caption the value takes the caption's own place at 35.5.
    const float x = kPanelX + (label ? label->getContentSize().width : 0);
    return addLabelTTF("", kPanelFontSize, valueColour, {0, 0.5f}, {x, y});
}

void QuestModeLayer::updateMissionInfo()
{
    if (LabelTTF* progress = m_progressLabel.get())
        progress->setString(StringUtil::getFormatString("Level %d", MissionInfo::getMyLevel(m_mode)));
    m_rankLabel = ModeMapParts::addWeeklyRank(*this, m_mode, {248, 431}, {248, 418}, kRankColour);
}

// Map ---------------------------------------------------------------------------------------------------------------

void QuestModeLayer::addMap()
{
    QXScrollView* scroll = ModeMapParts::addMapScroll(*this, {kViewWidth, kViewHeight});
    m_scroll = scroll;
    // One batch draws from one sheet, so whatever goes into it must come from the map sheet. The
    // capacity is a starting size for the batch, not a limit on the stages.
    if (SpriteBatchNode* tiles = SpriteBatchNode::create(ModeMapParts::kMapSheet, ModeMapParts::kBatchCapacity)) {
        scroll->addContent(tiles, 0, 0);
        m_tiles = tiles;
        // The highlight is added before any tile exists; its z order, not the order of adding,
        // puts it above them.
        m_highlight = ModeMapParts::addFrame(tiles, "quest_level_bg_select.png", {0.5f, 0.5f}, {0, 0}, kHighlightZ);
    }
    // Taps on tiles reach this layer through the delegate, as calls of onQXScrollViewTapNode.
    scroll->setDelegate(this);
}

/// The tiles of the stages up to `next`, the one to play next; none when the table is empty (`next` -1).
void QuestModeLayer::updateQuestList(int next)
{
    for (int i = 0; i <= next; ++i)
        addTile(i);
    // Rounds the next + 1 tiles up to whole rows: next 2 gives 1 row, next 3 gives 2, and -1 gives
    // 0, which leaves only the margin of 7 as height.
    const int rows = (next + 3) / 3;
    const Size content(kViewWidth, rows * kRowHeight + kBottomMargin);
    if (SpriteBatchNode* tiles = m_tiles.get())
        tiles->setContentSize(content);
    if (Sprite* highlight = m_highlight.get())
        highlight->setVisible(next >= 0);
    QXScrollView* scroll = m_scroll.get();
    scroll->setScrollContentSize(content);
    scroll->setScrollOffset({0, content.height});
    scroll->adjustPosition();
}

void QuestModeLayer::addTile(int index)
{
    SpriteBatchNode* tiles = m_tiles.get();
    const Vec2 corner = tileCorner(index);
    // The tile is anchored at its centre, so it stands half its size in from the corner.
    if (Sprite* tile = ModeMapParts::addFrame(tiles, "quest_level_bg.png", {0.5f, 0.5f}, corner, kTileZ,
                                              ModeMapParts::kStageTagBase + index)) {
        const Size size = tile->getContentSize();
        tile->setPosition(corner + Vec2(size.width / 2, size.height / 2));
    }
    if (PropValueSprite* number = PropValueSprite::create("quest_no_", std::to_string(index + 1), 0)) {
        number->setAnchorPoint({0.5f, 0.5f});
        number->setPosition(corner + kNumberOffset);
        tiles->addChild(number, kMarkZ, 0);
    }
    const MissionInfo* info = MissionInfo::getMissionInfo(m_mode, index);
    // A stage without an entry counts as having no stars. Stage pictures exist by number, so 2
    // stars ask for "quest_star_02.png" and 0 asks for nothing.
    if (const int stars = info ? info->getStarCount() : 0; stars > 0)
        ModeMapParts::addFrame(tiles, StringUtil::getFormatString("quest_star_0%d.png", stars), {0, 0}, corner, kMarkZ);
    // The dots join a stage to the one before it, and the first stage has none before it.
    if (index == 0)
        return;
    // The first stage of a row stands in the same column as the last one of the row below, so its
    // dots run straight down: index 3 and index 2 are both in column 2.
    if (index % 3 == 0) {
        ModeMapParts::addFrame(tiles, "quest_dot_vert_color.png", {0.5f, 1},
                               {corner.x + kNumberOffset.x, corner.y - kVerticalDotDrop}, kVerticalDotZ);
        return;
    }
    // The previous stage is to the right on odd rows and to the left on even ones. Either way the
    // dots end 7 points before the right-hand tile of the pair: index 4 has its corner at 130 and
    // gets 223, just left of index 3 at 230.
    const float x = ModeMapParts::isOddRow(index) ? corner.x + kColumnWidth - kDotGap : corner.x - kDotGap;
    ModeMapParts::addFrame(tiles, "quest_dot_horz_color.png", {1, 0.5f}, {x, corner.y + kHorizontalDotY}, kMarkZ);
}

void QuestModeLayer::addButtons(bool hasStage)
{
    MenuItemSprite* start = createMenuItemSprite(KLocalizedString("quest_start_button.png"),
                                                 &QuestModeLayer::onStartButtonClick, {0, 0}, kStartPosition);
    if (start) {
        // With no stage in the table there is nothing to start, and no heart may go for it.
        start->setEnabled(hasStage);
        if (!hasStage)
            start->setOpacity(kDisabledOpacity);
        if (Sprite* glow = hasStage ? Sprite::create(KLocalizedString("quest_start_button.png")) : nullptr) {
            glow->setAnchorPoint({0, 0});
            // Adding the glow's colours to those beneath brightens the button instead of covering
            // it, and the endless fade between 0 and 100 makes it pulse.
            glow->setBlendFunc({GL_ONE, GL_ONE});
            glow->runAction(RepeatForever::create(Sequence::create(EaseOut::create(FadeTo::create(0.5f, 0), 2),
                                                                   EaseOut::create(FadeTo::create(1.5f, 100), 2))));
            start->addChild(glow);
        }
        addChild(createMenu(start));
    }
    // Added outside the test above, so the player can leave the map even when the start button is
    // missing or disabled.
    ModeMapParts::addBackButton(*this);
}

// Selection ---------------------------------------------------------------------------------------------------------

void QuestModeLayer::selectLevel(int index)
{
    const MissionInfo* info = MissionInfo::getMissionInfo(m_mode, index);
    // An index without an entry leaves the former selection, panel and highlight untouched.
    if (!info)
        return;
    m_selected = index;
    ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    ready->selectMissionStage(m_mode, index);
    // Quest stages take no items, so any picked for another game are dropped from the shared
    // choice.
    ready->clearChooseItems();
    if (LabelTTF* stage = m_stageLabel.get())
        stage->setString(StringUtil::getFormatString("Level %d", index + 1));
    showLimit(info);
    if (LabelTTF* mission = m_missionLabel.get())
        mission->setString(getMissionString(*info));
    Node* tile = m_tiles ? m_tiles.get()->getChildByTag(ModeMapParts::kStageTagBase + index) : nullptr;
    if (Sprite* highlight = m_highlight.get(); highlight && tile)
        highlight->setPosition(tile->getPosition());
}

void QuestModeLayer::showLimit(const MissionInfo* info)
{
    LabelTTF* limit = m_limitLabel.get();
    if (!limit)
        return;
    const bool moves = info->getLimitMode() == LIMIT_SPIRIT;
    if (moves)
        limit->setString(StringUtil::getFormatString("%s(%d)", KLocalizedString("text_spirit").c_str(),
                                                     info->getLimitData() + ReadyGameInfo::kBonusSpirit));
    else
        limit->setString(StringUtil::getFormatString("%s(%d%s)", KLocalizedString("text_time").c_str(),
                                                     info->getLimitData(), KLocalizedString("text_second").c_str()));
    if (Sprite* icon = m_spiritIcon.get()) {
        icon->setVisible(moves);
        // Must follow setString, because the icon stands 3 points past the end of the new text,
        // whose width changes with the stage.
        icon->setPosition({limit->getContentSize().width + 3, -4});
    }
}

std::string QuestModeLayer::getMissionString(const MissionInfo& info)
{
    std::string text;
    if (const int target = info.getTargetScore(1); target > 0)
        text += StringUtil::getFormatString("%s(%d00), ", KLocalizedString("text_score").c_str(), target);
    text += getMissionTypeString(info.getClearType1(), info.getClearData1());
    text += getMissionTypeString(info.getClearType2(), info.getClearData2());
    // Removes the separator after the last goal, turning "Score(3000), Combo(5), " into
    // "Score(3000), Combo(5)". The length test comes first since a stage without any listed goal
    // leaves the text empty.
    if (text.size() >= 2 && text[text.size() - 2] == ',')
        text.resize(text.size() - 2);
    return text;
}

std::string QuestModeLayer::getMissionTypeString(int clearType, const std::string& clearData)
{
    auto token = [&](int n) { return StringUtil::getStringTok(clearData, ",", n); };
    switch (clearType) {
    case CLEARTYPE_SHAPE:
        return shapePiece(clearData);
    case CLEARTYPE_COMBO:
        // Combo and tuple goals keep their number in the second place of the data, so "3,5" shows
        // 5; the ice, poison and question goals below use the first place.
        return goalPiece("text_combo", token(1));
    case CLEARTYPE_TUPLE:
        return goalPiece("text_tuple", token(1));
    case CLEARTYPE_ICE:
        return goalPiece("text_ice", token(0));
    case CLEARTYPE_POISON:
        return goalPiece("text_poison", token(0));
    case CLEARTYPE_QUESTION:
        return goalPiece("text_question", token(0));
    default:
        // An unknown type adds nothing, so a stage with a single goal shows no empty second one.
        return "";
    }
}

// Taps --------------------------------------------------------------------------------------------------------------

void QuestModeLayer::onQXScrollViewTapNode(Node* node)
{
    const int stage = node ? ModeMapParts::stageOfTag(node->getTag()) : -1;
    // Null and nodes that stand for no stage are ignored before the sound, so a tap on them stays
    // silent.
    if (stage < 0)
        return;
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    selectLevel(stage);
}

void QuestModeLayer::onStartButtonClick(Ref*)
{
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    // Checked before any heart is touched: there must be a stage to play, and a second tap after
    // the start must not take another heart.
    if (m_selected < 0 || m_started)
        return;
    chooseHighlighted();
    if (LoginInfo::sharedInstance()->decreaseHeartForNewGame()) {
        startStage();
        return;
    }
    // The answer to the offer may come after this layer is gone, so the callbacks hold it weakly
    // and look it up when they run.
    WeakRef<QuestModeLayer> self(this);
    offerHeartRefill(*this, {[self] {
                                 QuestModeLayer* alive = self.get();
                                 // The layer is tested first, so no heart is taken when nobody is
                                 // left to start the stage. The stage starts only if the heart can
                                 // really be taken after the refill.
                                 if (alive && LoginInfo::sharedInstance()->decreaseHeartForNewGame())
                                     alive->startStage();
                             },
                             [self] {
                                 if (QuestModeLayer* alive = self.get())
                                     openItemShop(*alive);
                             },
                             {}});
}

/// The stage highlighted is chosen again, since another screen (the help) may have chosen something else since.
void QuestModeLayer::chooseHighlighted()
{
    ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    ready->selectMissionStage(m_mode, m_selected);
    ready->clearChooseItems();
}

/// A heart has been spent: the main menu is told to start the stage.
void QuestModeLayer::startStage()
{
    // Set before the event goes out, so that a tap arriving while it is handled finds the start
    // already made.
    m_started = true;
    // The choice is written once more because the refill offer may have been open in between, and
    // the listener has to learn the stage from ReadyGameInfo.
    chooseHighlighted();
    EventDispatcher::sharedInstance()->dispatchEvent(EVENT_SELECT_ITEM);
}
