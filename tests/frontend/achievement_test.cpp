// The achievements screen over the real achievement list: rows, badges and percentages, the status line in each
// language's order, a nickname with markup characters, an empty list, and the badge sheet's lifetime.

#include "Classes/data/AchievementData.h"
#include "Classes/data/GameStat.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/frontend/AchievementLayer.h"
#include "Classes/ui/QXScrollView.h"
#include "Classes/ui/StyledLabel.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Language.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/frontend/Ink.h"
#include "tests/frontend/OverParent.h"

#include <algorithm>
#include <cctype>

namespace {

using frontendtest::FrontendTest;

// Opens the achievement screen over a bare parent and reads back from the scene what it draws. The
// list of achievements and the nickname are shared state that the fixture sets up before each
// test; a test changes them first, then opens the screen and compares badges, status line and row
// texts with the same records. Badges are found by position and matched to records by row order,
// and the status line is reduced to its numbers so that wording does not matter. The
// language-dependent checks run on a derived fixture that switches language before the list is
// loaded.
class Achievements : public FrontendTest
{
protected:
    void SetUp() override
    {
        // The list is loaded anew each time because it is reached through a static accessor and
        // one of the tests empties it.
        FrontendTest::SetUp();
        AchievementData::initAchievements();
        LoginInfo::sharedInstance()->getGameStat()->setNickname("Rune");
    }
    std::vector<AchievementData>& list() { return AchievementData::getAchievements(); }
    AchievementLayer* open()
    {
        AchievementLayer* screen = frontendtest::openOverParent(
            d, [] { return AchievementLayer::create(); }, LAYER_ANIM_LEFT);
        // Gives the opening animation time to run out, since callers read positions and drag the
        // list straight after this returns.
        d.step(1.5f);
        return screen;
    }
    /// The texts of the status line, joined.
    std::string status() const
    {
        std::string text;
        // Without a styled label the text stays empty; numbersIn then returns nothing, and a check
        // on the numbers fails instead of reading a null label.
        if (auto* line = d.find<StyledLabel>())
            for (const std::string& piece : d.labelTexts(line))
                text += piece;
        return text;
    }
    // Collects each run of digits as one number, left to right: "3 of 12, 150" gives {3, 12, 150}.
    // A separator splits a number, so "1,200" would give {1, 200}, and a run too large for an int
    // makes std::stoi throw.
    static std::vector<int> numbersIn(const std::string& text)
    {
        std::vector<int> out;
        for (std::size_t i = 0; i < text.size();) {
            // The cast matters for the ja, ko and zh texts: their UTF-8 bytes can be negative as
            // char, which std::isdigit does not accept.
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
                ++end;
            out.push_back(std::stoi(text.substr(i, end - i)));
            i = end;
        }
        return out;
    }
    // A frame that is not loaded gives false, not a null argument to the sprite. The sprite itself
    // must not be null.
    static bool showsFrame(engine::Sprite* sprite, const std::string& name)
    {
        engine::SpriteFrame* frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(name);
        return frame && sprite->isFrameDisplayed(frame);
    }
    /// The badges shown in the list at the centre of each row's badge, top row first.
    std::vector<std::pair<float, engine::Sprite*>> badges() const
    {
        std::vector<std::pair<float, engine::Sprite*>> out;
        // Any sprite at exactly x 60 counts, wherever it is in the scene, so callers compare the
        // number found with the list size before they trust the order. Labels are ruled out by
        // name because a label can be a sprite too.
        for (engine::Node* node : d.nodes())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(node);
                sprite && !dynamic_cast<engine::LabelTTF*>(node) && node->getPosition().x == 60)
                out.emplace_back(node->getPosition().y, sprite);
        // Node y grows upwards, so descending y puts the top row first and entry i belongs to
        // record i of the list.
        std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        return out;
    }
};

TEST_F(Achievements, CompleteOnesShowTheirBadgeAndOthersTheirPercentage)
{
    ASSERT_GE(list().size(), 3u);
    AchievementData& done = list()[0];
    AchievementData& almost = list()[1];
    done.setCurrent(done.getTarget(), true);
    // Integer division rounds down, so a positive target is never reached: a target of 10 gives
    // 990 / 100 = 9. The assertion on the percentage makes sure that this record is still
    // incomplete.
    almost.setCurrent(almost.getTarget() * 99 / 100, true);
    const int percent = almost.getCompletePercent();
    ASSERT_LT(percent, 100);
    open();
    const auto shown = badges();
    ASSERT_EQ(shown.size(), list().size());
    EXPECT_TRUE(showsFrame(shown[0].second, "badge_" + done.getAchievementId() + ".png"));
    EXPECT_TRUE(showsFrame(shown[1].second, "badge_none.png"));
    // Top row minus the next one, hence a positive distance.
    EXPECT_FLOAT_EQ(shown[0].first - shown[1].first, AchievementLayer::kRowHeight);
    EXPECT_TRUE(shows(std::to_string(percent) + "%"));
    // The complete row must show its badge alone, and the almost complete one must not be rounded
    // up to this text.
    EXPECT_EQ(d.findLabel("100%"), nullptr);
    EXPECT_TRUE(testsupport::Driver::isShown(d.findLabel(done.getTitle()))) << "the first row shows at the top";
    // One complete: its score alone counts.
    const std::vector<int> numbers = numbersIn(status());
    ASSERT_EQ(numbers.size(), 3u);
    // The score is the last of the three numbers in every language order tested here, so the index
    // holds whichever language is current.
    EXPECT_EQ(numbers[2], done.getScore());
    shot("achievement.png");
}

TEST_F(Achievements, TheLowerRowsGetTheirTextsAsTheListScrollsToThem)
{
    ASSERT_GE(list().size(), 12u) << "a list longer than the window";
    open();
    const std::string lastTitle = list().back().getTitle();
    EXPECT_EQ(d.findLabel(lastTitle), nullptr) << "far below the window, not written yet";
    // Twenty drags bound the loop: if the last row never gets its title, the test ends in the
    // assertion below instead of running on.
    for (int i = 0; i < 20 && !d.findLabel(lastTitle); ++i) {
        d.drag({160, 480}, {160, 200});
        d.step(0.3f);
    }
    // The loop stops as soon as the label exists; the scroll then gets time to come to rest before
    // the label has to be in view.
    d.step(2.0f);
    ASSERT_TRUE(testsupport::Driver::isShown(d.findLabel(lastTitle)));
    EXPECT_TRUE(shows(list().back().getDescription()));
    shot("achievement_bottom.png");
}

TEST_F(Achievements, ANicknameWithMarkupCharactersStaysPlainText)
{
    open();
    // The number of pieces for the plain nickname "Rune" is the yardstick: a bar taken as markup
    // would start a new run and change it.
    const std::size_t plainPieces = d.labelTexts(d.find<StyledLabel>()).size();
    for (const char* nickname : {"Ru|ne", "|cFF0000|s40|tX", "50%$|"}) {
        SCOPED_TRACE(nickname);
        LoginInfo::sharedInstance()->getGameStat()->setNickname(nickname);
        // Runs a new scene, so status() reads a line built with the nickname just set.
        open();
        std::string expected = nickname;
        // Only the bar is expected to be swapped for another character; the percent and dollar
        // signs in the last nickname have to come through unchanged.
        StringUtil::replaceString(expected, "|", "\xEF\xBD\x9C");
        EXPECT_NE(status().find(expected), std::string::npos) << status();
        EXPECT_EQ(d.labelTexts(d.find<StyledLabel>()).size(), plainPieces) << "no run was split off";
    }
}

TEST_F(Achievements, AnEmptyListShowsZerosAndTheSheetGoesWithTheScreen)
{
    AchievementData::initAchievementsFromXml("");
    AchievementLayer* screen = open();
    EXPECT_TRUE(badges().empty());
    EXPECT_EQ(numbersIn(status()), (std::vector<int>{0, 0, 0}));
    // Shows that the sheet is loaded while the screen is open; without this, the null check at the
    // end would also pass if it had never been loaded.
    EXPECT_NE(engine::SpriteFrameCache::instance().getSpriteFrameByName("badge_none.png"), nullptr);
    screen->closeLayer();
    // Closing takes some frames. The screen pointer is not used after this step, as the layer is
    // gone by then.
    d.step(0.5f);
    EXPECT_EQ(d.find<AchievementLayer>(), nullptr);
    EXPECT_EQ(engine::SpriteFrameCache::instance().getSpriteFrameByName("badge_none.png"), nullptr);
}

class AchievementLook : public Achievements, public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        // Comes before the base SetUp so that the achievements are loaded with this language
        // already current.
        engine::setCurrentLanguage(GetParam());
        Achievements::SetUp();
    }
};

TEST_P(AchievementLook, TheStatusLineOrdersItsNumbersByLanguage)
{
    for (std::size_t i = 0; i < 2; ++i)
        list()[i].setCurrent(list()[i].getTarget(), true);
    open();
    const int total = static_cast<int>(list().size());
    const int score = list()[0].getScore() + list()[1].getScore();
    // With 40 achievements, two of them complete and worth 10 and 20, English expects {2, 40, 30}
    // and the others {40, 2, 30}. The parameter is wrapped in std::string because == on two char
    // pointers would compare addresses.
    const std::vector<int> expected =
        std::string(GetParam()) == "en" ? std::vector<int>{2, total, score} : std::vector<int>{total, 2, score};
    EXPECT_EQ(numbersIn(status()), expected) << status();
    shot(std::string("achievement_") + GetParam() + ".png");
}

TEST_P(AchievementLook, NoRowTextCrossesAnotherTextOrARule)
{
    open();
    // Scroll down the whole list, a window at a time, so that every row gets its texts.
    const std::string lastTitle = list().back().getTitle();
    for (int page = 0; page < 20 && !d.findLabel(lastTitle); ++page) {
        shot(std::string("achievement_rows_") + GetParam() + "_" + std::to_string(page) + ".png");
        d.drag({160, 480}, {160, 200});
        d.step(1.0f);
    }
    d.step(2.0f);
    shot(std::string("achievement_rows_") + GetParam() + "_end.png");
    engine::Node* rows = d.find<QXScrollView>()->getContainer();
    std::vector<std::pair<std::string, engine::Rect>> texts;
    std::vector<engine::Rect> rules;
    for (const auto& child : rows->getChildren()) {
        engine::Node* node = child.get();
        // Labels are tested first, since one that is also a sprite would otherwise be looked at as
        // a rule. All boxes are taken from children of one container and so share one coordinate
        // space.
        if (auto* label = dynamic_cast<engine::LabelTTF*>(node)) {
            if (auto ink = frontendtest::inkBox(*label))
                texts.emplace_back(label->getString(), *ink);
        } else if (auto* sprite = dynamic_cast<engine::Sprite*>(node);
                   sprite && showsFrame(sprite, "common_dot_line.png")) {
            rules.push_back(sprite->getBoundingBox());
        }
    }
    // A rule stands between neighbouring rows only: 12 rows have 11.
    ASSERT_EQ(rules.size(), list().size() - 1);
    // Relies on rows keeping their labels after they have scrolled out of view; 12 rows need at
    // least 36 texts.
    ASSERT_GE(texts.size(), 3 * list().size()) << "a title, a description and a score a row";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& [text, ink] = texts[i];
        EXPECT_GE(ink.getMinY(), 0) << text << " hangs below the list";
        for (const engine::Rect& rule : rules)
            EXPECT_FALSE(frontendtest::crosses(ink, rule))
                << text << " " << frontendtest::describe(ink) << " crosses the rule at y " << rule.getMinY();
        // Starting at i + 1 compares each pair once and no text with itself. Boxes that merely
        // touch do not count as crossing.
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(frontendtest::crosses(ink, texts[j].second))
                << text << " " << frontendtest::describe(ink) << " crosses " << texts[j].first << " "
                << frontendtest::describe(texts[j].second);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, AchievementLook, ::testing::Values("en", "ja", "ko", "zh"));

} // namespace
