/*
 * Builds the achievement list in a scroll view and keeps filling in its texts while the player
 * scrolls. init makes the scroll view first and then has updateAchievement place the pictures,
 * size the content and add the status line. Texts come from addTextsNearWindow, called once during
 * setup and then from update. m_rowTexts links these steps: its size is the row count used for
 * positions, and its flags tell which rows already have their labels.
 */
#include "Classes/frontend/AchievementLayer.h"

#include "Classes/data/AchievementData.h"
#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/services/Analytics.h"
#include "Classes/services/Platform.h"
#include "Classes/ui/QXScrollView.h"
#include "Classes/ui/StyledLabel.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

namespace {

constexpr const char* kBody = "achievement_bg.png";
constexpr const char* kDotLine = "common_dot_line.png";
constexpr const char* kNoBadge = "badge_none.png";
const Size kListSize{320, 421.5f};
constexpr Vec2 kListPosition{0, 29.5f};
constexpr Vec2 kStatusCentre{160, 494};
constexpr float kTitleFontSize = 20;
constexpr float kSmallFontSize = 11;
constexpr float kDescriptionWidth = 200;
constexpr float kTwoLineLift = 6;
constexpr Color3B kTitleColour{105, 40, 40};
constexpr Color3B kDescriptionColour{126, 72, 47};
constexpr Color3B kScoreColour{89, 61, 36};
constexpr Color3B kWhite{255, 255, 255};
// Compared for equality, both for the badge and for the totals, so any other percentage counts as
// unfinished and is written over the blank badge.
constexpr int kComplete = 100;

// A nickname is the player's own text: the markup's run separator would split it and turn the rest into
// commands, and a line break would add a line. Both are shown as look-alikes instead.
std::string plainRunText(const std::string& text)
{
    std::string out;
    // Going byte by byte is enough in UTF-8: these three ASCII values do not occur inside a
    // multi-byte character.
    for (char c : text) {
        if (c == '|')
            out += "\xEF\xBD\x9C"; // FULLWIDTH VERTICAL LINE
        else if (c == '\n' || c == '\r')
            out += ' ';
        else
            out += c;
    }
    return out;
}

} // namespace

AchievementLayer* AchievementLayer::create()
{
    return engine::create<AchievementLayer>();
}

bool AchievementLayer::init()
{
    // Loaded before the list is built, because addRowPictures asks for the badge frames by name.
    SpriteFrameCache::instance().addSpriteFramesWithFile(kBadgeSheet);
    if (!SubScreen::init(KLocalizedString("txt_achievement.png"), kBody))
        return false;
    addList();
    updateAchievement();
    scheduleUpdate();
    countlySendCustom("achievement");
    return true;
}

void AchievementLayer::onExit()
{
    SubScreen::onExit();
    SpriteFrameCache::instance().removeSpriteFramesFromFile(kBadgeSheet);
}

void AchievementLayer::addList()
{
    QXScrollView* list = QXScrollView::create(kListSize, Node::create());
    list->setAnchorPoint({0, 0});
    list->setPosition(kListPosition);
    list->setScrollContentSize({kListSize.width, 0});
    addChild(list);
    m_scrollView.reset(list);
}

void AchievementLayer::updateAchievement()
{
    // Takes away the previous status line, so that a new one does not lie on top of it.
    removeChildrenWithTag(kStatusTag);
    QXScrollView* list = m_scrollView.get();
    const std::vector<AchievementData>& achievements = AchievementData::getAchievements();
    const int total = static_cast<int>(achievements.size());
    int completed = 0;
    int completedScore = 0;
    // Has to precede the loop: addRowPictures reads the size to recognise the last row. All flags
    // start false, as no texts exist yet.
    m_rowTexts.assign(achievements.size(), false);
    for (int i = 0; i < total; ++i) {
        const AchievementData& achievement = achievements[static_cast<std::size_t>(i)];
        // The y axis points up, so the first achievement gets the highest base. With three rows
        // the bases are 138.5, 73 and 7.5, in a content height of 211.5.
        addRowPictures(i, kRowHeight * static_cast<float>(total - 1 - i) + kListMargin);
        if (achievement.getCompletePercent() == kComplete) {
            ++completed;
            completedScore += achievement.getScore();
        }
    }
    const float height = kRowHeight * static_cast<float>(total) + 2 * kListMargin;
    list->setScrollContentSize({kListSize.width, height});
    // Asks for the top end of the content, where row 0 stands. addTextsNearWindow reads the
    // offset, so it must follow both this call and adjustPosition; otherwise it would write the
    // texts of the wrong rows.
    list->setScrollOffset({0, height});
    list->adjustPosition();
    addTextsNearWindow();

    const std::string nickname = LoginInfo::sharedInstance()->getGameStat()->getNickname();
    StyledLabel* status = StyledLabel::create(statusMarkup(nickname, completed, total, completedScore));
    status->centerAlign(kStatusCentre);
    addChild(status, 0, kStatusTag);
}

void AchievementLayer::addRowPictures(int index, float y)
{
    const AchievementData& achievement = AchievementData::getAchievements()[static_cast<std::size_t>(index)];
    Node* container = m_scrollView.get()->getContainer();
    const bool complete = achievement.getCompletePercent() == kComplete;
    addSpriteFrame(complete ? "badge_" + achievement.getAchievementId() + ".png" : std::string(kNoBadge), {0.5f, 0.5f},
                   {60, y + 35.5f}, 0, container);
    // The line is drawn at the row's base as a divider from the row below, so the last row has
    // none.
    if (index != static_cast<int>(m_rowTexts.size()) - 1)
        addSprite(kDotLine, {0.5f, 0}, {160, y}, 0, container);
}

void AchievementLayer::addRowTexts(int index)
{
    const AchievementData& achievement = AchievementData::getAchievements()[static_cast<std::size_t>(index)];
    Node* container = m_scrollView.get()->getContainer();
    const float y = kRowHeight * static_cast<float>(static_cast<int>(m_rowTexts.size()) - 1 - index) + kListMargin;
    // Created before the title although it stands below it, because its line count decides how far
    // both are lifted.
    LabelTTF* description = LabelTTF::create(achievement.getDescription(), kFontName, kSmallFontSize,
                                             {kDescriptionWidth, 0}, TextHAlignment::Left);
    // Two lines of the description would reach down into the rule below the row, so such a row lifts its title
    // and description into the empty band under the rule above it.
    const float lift = description && description->getLineCount() > 1 ? kTwoLineLift : 0;
    addLabelTTF(achievement.getTitle(), kTitleFontSize, kTitleColour, {0, 0.5f}, {85, y + 41.5f + lift}, 0, container);
    if (description) {
        description->setColor(kDescriptionColour);
        description->setAnchorPoint({0, 1});
        description->setPosition({85, y + 29 + lift});
        container->addChild(description);
    }
    addLabelTTF(StringUtil::getFormatString(KLocalizedString("format_score").c_str(), achievement.getScore()),
                kSmallFontSize, kScoreColour, {0.5f, 0.5f}, {60.5f, y + 10}, 0, container);
    const int percent = achievement.getCompletePercent();
    // Centred on the same point as the badge, so the number appears on the blank one.
    if (percent != kComplete)
        addLabelTTF(StringUtil::getFormatString("%d%%", percent), kSmallFontSize, kWhite, {0.5f, 0.5f}, {60, y + 35.5f},
                    0, container);
    // Marks the row as written; without this, update would add the same labels again on each
    // frame.
    m_rowTexts[static_cast<std::size_t>(index)] = true;
}

void AchievementLayer::addTextsNearWindow()
{
    QXScrollView* list = m_scrollView.get();
    if (!list)
        return;
    // The band of the container that the window shows, widened by a row each way so that a row is written
    // before it slides in.
    const float low = list->getScrollOffset().y - kRowHeight;
    const float high = list->getScrollOffset().y + kListSize.height + kRowHeight;
    const int total = static_cast<int>(m_rowTexts.size());
    for (int i = 0; i < total; ++i) {
        const float y = kRowHeight * static_cast<float>(total - 1 - i) + kListMargin;
        // At offset 0 the band runs from -65.5 to 487, so a row qualifies with its base between
        // -131 and 487. Rows that scroll away keep their labels.
        if (!m_rowTexts[static_cast<std::size_t>(i)] && y + kRowHeight >= low && y <= high)
            addRowTexts(i);
    }
}

void AchievementLayer::update(float)
{
    // Polls the scroll position instead of waiting for a scroll event. Once the rows all have
    // their texts, a frame costs only the pass over the flags.
    addTextsNearWindow();
}

std::string AchievementLayer::statusMarkup(const std::string& nickname, int completed, int total, int completedScore)
{
    const std::string format = KLocalizedString("format_achievement_status");
    const std::string name = plainRunText(nickname);
    // The two counts are both ints, so a swapped order would print wrong numbers without any
    // error. The English format takes completed before total, the other formats total before
    // completed; a new translation has to follow one of these orders.
    if (isEnglishVersion())
        return StringUtil::getFormatString(format.c_str(), name.c_str(), completed, total, completedScore);
    return StringUtil::getFormatString(format.c_str(), name.c_str(), total, completed, completedScore);
}
