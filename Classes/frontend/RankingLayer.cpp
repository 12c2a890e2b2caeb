/*
 * Shows the weekly rankings in three tabs and fills them from the server's replies. Selecting a
 * tab marks its button and sends a request; the reply comes back to onRankingResult and replaces
 * the player's own line, the dates and the list together. The list is kept as JSON, given its
 * ranks here and then read row by row whenever the table asks for a cell. The current tab also
 * decides how scores are written, as a level or as a number with commas.
 */
#include "Classes/frontend/RankingLayer.h"

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/services/Analytics.h"
#include "Classes/services/ProtocolGetRankings.h"
#include "Classes/ui/LinearLayer.h"
#include "Classes/ui/SoundManager.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {

constexpr const char* kBody = "ranking_bg.png";
constexpr const char* kDotLine = "common_dot_line.png";
const Size kTableSize{320, 386.5f};
constexpr Vec2 kTablePosition{0, 28};
constexpr int kTablePriority = -129;
constexpr float kTabY = 421;
// This array and the two of pictures below are indexed by the tab's number, so their order must
// match that of the tabs.
constexpr std::array<float, 3> kTabX{20.5f, 89, 157};
constexpr std::array<const char*, 3> kTabActive{"ranking_level_button.png", "ranking_score_button.png",
                                                "ranking_turn_button.png"};
constexpr std::array<const char*, 3> kTabDisabled{
    "ranking_level_disabled_button.png", "ranking_score_disabled_button.png", "ranking_turn_disabled_button.png"};
constexpr float kLineFontSize = 13;
constexpr float kDateFontSize = 12;
constexpr float kOwnLineY = 472;
constexpr Vec2 kDatePosition{263, 437.5f};
constexpr const char* kLevelFormat = "Level %d"; // a level in the level tab, in the own line and the rows
constexpr Color3B kWhite{255, 255, 255};
constexpr Color3B kRankColour{0, 174, 255};
constexpr Color3B kValueColour{255, 234, 0};
constexpr Color3B kRowColour{105, 40, 40};

// Reply members read without trusting their type: a missing or odd member reads as 0 or "".
int intOf(const Json::Value& object, const char* name)
{
    // Looking up a name is allowed only on an object or null value, so other kinds are turned away
    // first. On a constant value a missing name gives null instead of adding a member.
    if (!object.isObject())
        return 0;
    const Json::Value& value = object[name];
    // A number that does not fit an int, such as 3000000000, fails the test and reads as 0 as
    // well.
    return value.isInt() ? value.asInt() : 0;
}

std::string textOf(const Json::Value& object, const char* name)
{
    if (!object.isObject())
        return {};
    const Json::Value& value = object[name];
    return value.isString() ? value.asString() : std::string();
}

std::string comma(int value)
{
    return StringUtil::getCommaNumber(value, ',');
}

} // namespace

RankingLayer* RankingLayer::create()
{
    return engine::create<RankingLayer>();
}

bool RankingLayer::init()
{
    if (!SubScreen::init(KLocalizedString("txt_ranking.png"), kBody))
        return false;
    addTabs();
    addTable();
    // Clearing the tab first lets selectTab through, since it ignores the tab already shown. The
    // buttons and the table have to be there by now, because it marks the one and its reply fills
    // the other.
    m_currentTab = kNoTab;
    selectTab(kTabLevel);
    countlySendCustom("ranking");
    return true;
}

void RankingLayer::addTabs()
{
    Menu* menu = createMenu(nullptr);
    for (int tab = kTabLevel; tab <= kTabTurn; ++tab) {
        const auto i = static_cast<std::size_t>(tab);
        // All tabs start with the disabled picture; the selectTab call in init then marks the
        // first.
        MenuItemSprite* button = createMenuItemSprite(KLocalizedString(kTabDisabled[i]), &RankingLayer::onTabClick,
                                                      {0, 0}, {kTabX[i], kTabY});
        if (!button)
            continue;
        // The tag is how onTabClick learns which tab was tapped.
        button->setTag(tab);
        menu->addChild(button);
        m_tabButtons[i].reset(button);
    }
    addChild(menu);
}

void RankingLayer::addTable()
{
    TableView* table = TableView::create(this, kTableSize);
    table->setTouchPriority(kTablePriority);
    table->setAnchorPoint({0, 0});
    table->setPosition(kTablePosition);
    addChild(table);
    m_table.reset(table);
}

void RankingLayer::onTabClick(Ref* sender)
{
    selectTab(static_cast<Node*>(sender)->getTag());
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
}

void RankingLayer::selectTab(int tab)
{
    // A tap on the tab already shown sends no second request, and a number outside the tabs would
    // index past the picture arrays.
    if (tab == m_currentTab || tab < kTabLevel || tab > kTabTurn)
        return;
    m_currentTab = tab;
    showTabImages();
    ProtocolGetRankings* command = ProtocolGetRankings::create(this);
    // The tab's number is added to the first ranking type, so the types must follow each other in
    // the order of the tabs.
    command->setRankingType(RANKING_TYPE_LEVEL + tab);
    command->setResultDelegate(this, &RankingLayer::onRankingResult);
    command->execute();
}

void RankingLayer::showTabImages()
{
    for (std::size_t i = 0; i < m_tabButtons.size(); ++i) {
        MenuItemSprite* button = m_tabButtons[i].get();
        const char* picture = static_cast<int>(i) == m_currentTab ? kTabActive[i] : kTabDisabled[i];
        // A button that could not be made, or a picture that is missing, is skipped and the rest
        // are still updated.
        if (Sprite* image = button ? Sprite::create(KLocalizedString(picture)) : nullptr)
            button->setNormalImage(image);
    }
}

void RankingLayer::onRankingResult(ProtocolBase* command)
{
    // The cast holds because selectTab registers this method only on a ProtocolGetRankings
    // command.
    updateRanking(static_cast<ProtocolGetRankings*>(command)->getRankingBody());
}

// The reply ---------------------------------------------------------------------------------------------------

void RankingLayer::updateRanking(const Json::Value& body)
{
    // The own line is built anew for each reply, so the former one has to go or the two would
    // overlap.
    removeChildrenWithTag(kOwnLineTag);
    addOwnLine(body);
    addDateLine(body);
    const Json::Value& list = body.isObject() ? body["rankList"] : Json::Value::nullSingleton();
    // A reply without a proper list becomes an empty array, so the table is cleared instead of
    // keeping the rows of the former reply.
    m_rankList = list.isArray() ? list : Json::Value(Json::arrayValue);
    // Ranks are written into the entries before the reload, because the cells read them from
    // there.
    assignRanks(m_rankList);
    if (TableView* table = m_table.get())
        table->reloadData();
}

void RankingLayer::addOwnLine(const Json::Value& body)
{
    LinearLayer* line = LinearLayer::create();
    const std::string nickname = LoginInfo::sharedInstance()->getGameStat()->getNickname();
    line->addLabelTTF(
        StringUtil::getFormatString(KLocalizedString("format_nickname_ranking").c_str(), nickname.c_str()), kWhite,
        kLineFontSize, 0);
    const int myRank = intOf(body, "myRank");
    // Rank 0, which is also what a missing member reads as, means the player has no record, and
    // then no score is shown either.
    if (myRank != 0) {
        line->addLabelTTF(
            StringUtil::getFormatString(KLocalizedString("format_weekly_ranking_short").c_str(), comma(myRank).c_str()),
            kRankColour, kLineFontSize, 0);
        const int myScore = intOf(body, "myScore");
        const std::string value =
            m_currentTab == kTabLevel
                // Written as the rows write a level ("Level 12"), with its space; run together, "(Level12)"
                // read as one word.
                ? " (" + StringUtil::getFormatString(kLevelFormat, myScore) + ")"
                : StringUtil::getFormatString(
                      " (%s)",
                      StringUtil::getFormatString(KLocalizedString("format_score_str").c_str(), comma(myScore).c_str())
                          .c_str());
        line->addLabelTTF(value, kValueColour, kLineFontSize, 0);
    } else {
        line->addLabelTTF(KLocalizedString("no_record"), kRankColour, kLineFontSize, 0);
    }
    line->setAnchorPoint({0, 0});
    line->setPosition({(kCellWidth - line->getContentSize().width) / 2, kOwnLineY});
    addChild(line, 0, kOwnLineTag);
}

void RankingLayer::addDateLine(const Json::Value& body)
{
    // The reference is weak, so it is null before the first reply and there is nothing to remove
    // then.
    if (LabelTTF* old = m_dateLine.get())
        old->removeFromParent();
    const std::string text =
        StringUtil::getFormatString("(%s~%s)", textOf(body, "beginDate").c_str(), textOf(body, "endDate").c_str());
    m_dateLine.reset(addLabelTTF(text, kDateFontSize, kWhite, {0.5f, 0.5f}, kDatePosition));
}

void RankingLayer::assignRanks(Json::Value& list)
{
    int rank = 0;
    int previousScore = 0;
    for (Json::ArrayIndex k = 0; k < list.size(); ++k) {
        Json::Value& entry = list[k];
        // An entry of another type becomes an empty object, since the rank could not be stored in
        // it otherwise. It keeps its row, with a score of 0 and empty texts.
        if (!entry.isObject())
            entry = Json::Value(Json::objectValue);
        const int score = intOf(entry, "score");
        // Equal scores share a rank and the next one skips ahead: 900, 700, 700, 500 get 1, 2, 2,
        // 4. Only neighbours are compared, so this relies on the list arriving sorted by score.
        // The test for the first entry is needed because a first score of 0 would equal the
        // starting value and leave the rank at 0.
        if (k == 0 || score != previousScore)
            rank = static_cast<int>(k) + 1;
        entry["ranking"] = rank;
        previousScore = score;
    }
}

std::string RankingLayer::valueText(int value) const
{
    return m_currentTab == kTabLevel ? StringUtil::getFormatString(kLevelFormat, value) : comma(value);
}

// The table ---------------------------------------------------------------------------------------------------

int RankingLayer::numberOfCellsInTableView(TableView*)
{
    return static_cast<int>(m_rankList.size());
}

Size RankingLayer::tableCellSizeForIndex(TableView*, int)
{
    return {kCellWidth, kCellHeight};
}

TableViewCell* RankingLayer::tableCellAtIndex(TableView* table, int idx)
{
    // A recycled cell still holds the row it showed before, so its content is removed by tag;
    // otherwise the new texts would be drawn over the old.
    TableViewCell* cell = table->dequeueCell();
    if (cell)
        cell->removeChildByTag(kCellContentTag);
    else
        cell = TableViewCell::create();
    const int count = static_cast<int>(m_rankList.size());
    // An index outside the list gets an empty cell, which keeps the subtraction below from going
    // out of range.
    if (idx < 0 || idx >= count)
        return cell;
    // The table's index runs against the list: with 10 entries, idx 0 shows entry 9 and idx 9
    // shows entry 0, the top rank.
    const Json::Value& entry = m_rankList[static_cast<Json::ArrayIndex>(count - 1 - idx)];
    Layer* content = Layer::create();
    content->setContentSize({kCellWidth, kCellHeight});
    addLabelTTF(StringUtil::getFormatString("%d", intOf(entry, "ranking")), kLineFontSize, kRowColour, {0.5f, 0.5f},
                {51.5f, 13}, 0, content);
    addLabelTTF(textOf(entry, "nickname"), kLineFontSize, kRowColour, {0.5f, 0.5f}, {137.5f, 13}, 0, content);
    addLabelTTF(valueText(intOf(entry, "score")), kLineFontSize, kRowColour, {0.5f, 0.5f}, {234.5f, 13}, 0, content);
    // The line lies along the bottom edge and parts a row from the next; idx 0 holds the last
    // entry of the list and needs none.
    if (idx != 0)
        addSprite(kDotLine, {0.5f, 0}, {160, 0}, 0, content);
    // An unknown nation has no frame in the flags' sheet, and so no flag.
    const std::string nation = textOf(entry, "nation");
    if (!nation.empty())
        addSpriteFrame(nation + ".png", {1, 0}, {290, 6}, 0, content);
    // All parts of a row hang on this one node, so a single tag is enough to clear the cell when
    // it is used again.
    cell->addChild(content, 0, kCellContentTag);
    return cell;
}
