/*
 * Drives popups as a player would, by taps and the back key, and checks what they report and
 * whether they close. Each test sets up a Stage, puts a popup on its screen through shown(), and
 * acts through the stage's driver. Answers collects the results in order, so comparing the whole
 * list also catches an answer given twice. A closed popup is recognised by its null parent, which
 * can be read because a RefPtr still holds the popup.
 */
#include "Classes/data/KDataBase.h"
#include "Classes/ui/LayerPopup.h"
#include "Classes/ui/LayerWait.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Language.h"
#include "engine/scene/Scene.h"
#include "engine/ui/MenuItem.h"
#include "tests/ui/UiScreen.h"

#include <gtest/gtest.h>

using namespace engine;
using uitest::itemWithTag;
using uitest::kButton;
using uitest::Stage;

namespace {

const std::string kTitle = "txt_notice.png";

/// Remembers every answer a popup gave.
struct Answers
{
    std::vector<int> results;
    LayerPopup::PopupHandler handler()
    {
        // The handler keeps a pointer to this Answers, which must therefore stay in place and
        // alive for as long as the popup can answer.
        return [this](LayerPopup* popup) { results.push_back(popup->getPopupResult()); };
    }
};

// The handler is set before the popup joins the screen, so no answer can be missed. Popups shown
// this way share one z-order, and of two the later lies on top.
RefPtr<LayerPopup> shown(Stage& s, LayerPopup* popup, Answers* answers = nullptr)
{
    if (answers)
        popup->setPopupHandler(answers->handler());
    s.screen->addChild(popup, 100);
    s.driver.frames(1);
    return RefPtr<LayerPopup>(popup); // kept, so that a test may look at it once it has closed
}

bool tapButton(Stage& s, const RefPtr<LayerPopup>& popup, int tag)
{
    // A button's tag is the result it reports. Searching below the given popup keeps the buttons
    // of another open popup, which bear the same tags, out of the way.
    return s.driver.tap(itemWithTag(s.driver, popup.get(), tag));
}

/// A popup of the kind the nickname box uses: its whole layout 30 points higher.
class RaisedPopup : public LayerPopup
{
protected:
    float getOffsetY() override { return 30; }
};

} // namespace

TEST(LayerPopup, BackKeyReportsTheDefaultOfItsKind)
{
    const struct
    {
        const char* kind;
        LayerPopup* (*make)(const std::string&, const std::string&);
        int expected;
    } cases[] = {{"OK", &LayerPopup::createOK, POPUP_RESULT_OK},
                 {"OK/Cancel", &LayerPopup::createOKCancel, POPUP_RESULT_CANCEL}};
    Stage s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Answers answers;
        RefPtr<LayerPopup> popup = shown(s, c.make(kTitle, "Leave?"), &answers);
        // Cleared after the popup is up, so that the list holds just the sounds made from the key
        // press on.
        s.driver.clearSounds();
        s.driver.back();
        EXPECT_EQ(answers.results, std::vector<int>{c.expected});
        EXPECT_EQ(popup->getParent(), nullptr);
        EXPECT_TRUE(s.driver.soundsPlayed().empty()) << "the back key is silent";
    }
}

TEST(LayerPopup, ButtonsReportTheirTagWithATouchSound)
{
    const struct
    {
        int tag;
    } cases[] = {{POPUP_RESULT_OK}, {POPUP_RESULT_CANCEL}};
    Stage s;
    for (const auto& c : cases) {
        Answers answers;
        RefPtr<LayerPopup> popup = shown(s, LayerPopup::createOKCancel(kTitle, "Buy it?"), &answers);
        s.driver.clearSounds();
        ASSERT_TRUE(tapButton(s, popup, c.tag));
        EXPECT_EQ(answers.results, std::vector<int>{c.tag});
        EXPECT_EQ(s.driver.soundsPlayed(), std::vector<std::string>{"wavTouch_01.ogg"});
        EXPECT_EQ(popup->getParent(), nullptr);
    }
    // Checked after both rounds: neither tap on a button went through to the screen beneath.
    EXPECT_EQ(s.screen->taps, 0);
}

TEST(LayerPopup, WithoutAHandlerItStillCloses)
{
    Stage s;
    RefPtr<LayerPopup> tapped = shown(s, LayerPopup::createOK(kTitle, "Saved."));
    ASSERT_TRUE(tapButton(s, tapped, POPUP_RESULT_OK));
    EXPECT_EQ(tapped->getParent(), nullptr);
    RefPtr<LayerPopup> backed = shown(s, LayerPopup::createOK(kTitle, "Saved."));
    s.driver.back();
    EXPECT_EQ(backed->getParent(), nullptr);
}

TEST(LayerPopup, NoCloseReportsEveryTapAndStays)
{
    Stage s;
    Answers answers;
    RefPtr<LayerPopup> popup(LayerPopup::createOKCancel(kTitle, "Again?"));
    // Set before the popup is shown. The popup is already held here, so the RefPtr that shown()
    // returns can be dropped.
    popup->setNoClose(true);
    shown(s, popup.get(), &answers);
    ASSERT_TRUE(tapButton(s, popup, POPUP_RESULT_OK));
    ASSERT_TRUE(tapButton(s, popup, POPUP_RESULT_CANCEL));
    s.driver.back();
    // The last entry comes from the back key, which reports Cancel and, like the buttons, leaves
    // the popup open.
    EXPECT_EQ(answers.results, (std::vector<int>{POPUP_RESULT_OK, POPUP_RESULT_CANCEL, POPUP_RESULT_CANCEL}));
    EXPECT_EQ(popup->getParent(), s.screen);
}

TEST(LayerPopup, MaskKeepsTouchesFromTheScreenBeneath)
{
    Stage s;
    RefPtr<LayerPopup> popup = shown(s, LayerPopup::createOK(kTitle, "Hello"));
    for (Vec2 p : {kButton, Vec2{5, 5}, Vec2{315, 560}, Vec2{160, 100}})
        s.driver.tap(p);
    EXPECT_EQ(s.screen->taps, 0);
    EXPECT_EQ(popup->getParent(), s.screen);
    ASSERT_TRUE(tapButton(s, popup, POPUP_RESULT_OK));
    // The counter-check: the same point does reach the screen once the popup is gone, so the zero
    // above is owed to the popup and not to a tap that missed.
    s.driver.tap(kButton);
    EXPECT_EQ(s.screen->taps, 1);
}

TEST(LayerPopup, StackedPopupsAnswerTopFirstOnePressAtATime)
{
    Stage s;
    Answers lower, upper;
    RefPtr<LayerPopup> first = shown(s, LayerPopup::createOKCancel(kTitle, "First"), &lower);
    RefPtr<LayerPopup> second = shown(s, LayerPopup::createOKCancel(kTitle, "Second"), &upper);

    // Both Yes buttons lie at the same place: the later popup takes the tap.
    s.driver.tap(testsupport::Driver::centreOf(itemWithTag(s.driver, first.get(), POPUP_RESULT_OK)));
    EXPECT_EQ(upper.results, std::vector<int>{POPUP_RESULT_OK});
    EXPECT_TRUE(lower.results.empty());
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(first->getParent(), s.screen);

    // `upper` is used again for the third popup, so `lower` still holds nothing but the answers of
    // the first.
    RefPtr<LayerPopup> third = shown(s, LayerPopup::createOK(kTitle, "Third"), &upper);
    s.driver.back();
    EXPECT_EQ(third->getParent(), nullptr);
    EXPECT_EQ(first->getParent(), s.screen) << "one press closes one popup";
    s.driver.back();
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(lower.results, std::vector<int>{POPUP_RESULT_CANCEL});
}

TEST(LayerPopup, BackKeyClosesThePopupBeforeTheSubScreenUnderIt)
{
    // Returning true lets the sub-screen take part in the back key. The popup is its child, so a
    // key press handled in the wrong order would close the sub-screen while the popup is still
    // open.
    struct SubScreen : MenuLayerBase
    {
        bool handleBackButton() override { return true; }
    };
    Stage s;
    RefPtr<SubScreen> sub(engine::create<SubScreen>());
    sub->addLayerToParent(s.screen, LAYER_ANIM_LEFT);
    // Lets 0.2 seconds pass for the slide, as the later steps do after each key press, before the
    // parents are looked at.
    s.driver.step(0.2f);
    RefPtr<LayerPopup> popup(LayerPopup::createOK(kTitle, "Over the shop"));
    sub->addChild(popup.get(), 10);
    s.driver.frames(1);
    s.driver.back();
    s.driver.step(0.2f);
    EXPECT_EQ(popup->getParent(), nullptr);
    EXPECT_EQ(sub->getParent(), s.screen);
    s.driver.back();
    s.driver.step(0.2f);
    EXPECT_EQ(sub->getParent(), nullptr);
}

TEST(LayerPopup, LoadingOverlayRefusesEveryWayOut)
{
    Stage s;
    Answers answers;
    RefPtr<LayerPopup> popup = shown(s, LayerPopup::createOKCancel(kTitle, "Buy?"), &answers);
    LayerWait::showLoading(popup.get(), true);
    s.driver.frames(1);
    // Tap, back key and a direct closeLayer() are tried in turn. The result of the tap is ignored,
    // since what counts is that no answer arrives and the popup keeps its parent.
    tapButton(s, popup, POPUP_RESULT_OK);
    s.driver.back();
    popup->closeLayer();
    EXPECT_TRUE(answers.results.empty()) << "nothing is reported while the command runs";
    EXPECT_EQ(popup->getParent(), s.screen);

    LayerWait::hideLoading(popup.get());
    // The popup is given 0.6 seconds after the overlay is hidden, so the test does not claim that
    // it answers at once. The single OK that follows also shows that none of the refused attempts
    // was kept for later.
    s.driver.step(0.6f);
    ASSERT_TRUE(tapButton(s, popup, POPUP_RESULT_OK));
    EXPECT_EQ(answers.results, std::vector<int>{POPUP_RESULT_OK});
    EXPECT_EQ(popup->getParent(), nullptr);
}

TEST(LayerPopup, LongMessageWrapsCentredOnThePanel)
{
    Stage s;
    const std::string text = "The stones are quiet tonight. Come back when the candle has burnt down a little, "
                             "and the runes will speak again.";
    shown(s, LayerPopup::createOK(kTitle, text));
    // Found by its whole text, so wrapping must not change what getString() returns. The cast of a
    // null result is null too, and one check covers both a missing label and one of another type.
    auto* label = dynamic_cast<LabelTTF*>(s.driver.findLabel(text));
    ASSERT_NE(label, nullptr);
    EXPECT_GT(label->getLineCount(), 1);
    Rect box = label->getBoundingBox();
    EXPECT_LE(box.size.width, LayerPopup::kMessageWidth);
    EXPECT_FLOAT_EQ(box.getMidX(), 160);
    // The panel's middle is 30 points above that of the screen: 568 / 2 + 30 = 314, while 160 is
    // half the width of 320.
    EXPECT_FLOAT_EQ(box.getMidY(), 314);
}

TEST(LayerPopup, OffsetRaisesAllButTheMask)
{
    Stage s;
    auto* plain = LayerPopup::createOK(kTitle, "Level");
    // Made by hand, because the factories build a plain LayerPopup; autorelease() then gives up
    // the reference that `new` created.
    auto* raised = new RaisedPopup();
    ASSERT_TRUE(raised->init(kTitle, "Level", nullptr));
    raised->autorelease();
    ASSERT_EQ(plain->getChildrenCount(), raised->getChildrenCount() + 1) << "the raised one has no button";
    // Compares the parts pairwise by their place in the child list, so both popups must add them
    // in the same order. Child 0 is the mask, which has to stay put to cover the whole screen. The
    // plain popup's extra child, its button, comes last and is not compared.
    for (std::size_t i = 0; i < raised->getChildrenCount(); ++i) {
        const float lift = i == 0 ? 0 : 30;
        EXPECT_FLOAT_EQ(raised->getChildren()[i]->getPositionY(), plain->getChildren()[i]->getPositionY() + lift)
            << "part " << i;
    }
}

TEST(LayerPopup, MissingPicturesLeaveAPopupThatStillCloses)
{
    Stage s;
    Answers answers;
    // Neither picture exists, so there is no button to aim at. The tap that follows must still be
    // answered, or the player would be stuck behind the mask.
    RefPtr<LayerPopup> popup =
        shown(s, LayerPopup::createOK("no_such_title.png", "Still here", "no_such_button.png"), &answers);
    ASSERT_TRUE(popup);
    EXPECT_NE(s.driver.findLabel("Still here"), nullptr);
    s.driver.tap(kButton);
    EXPECT_EQ(s.screen->taps, 0);
    EXPECT_EQ(answers.results, std::vector<int>{POPUP_RESULT_OK}) << "with no button, a tap anywhere answers";
    EXPECT_EQ(popup->getParent(), nullptr);
}

class LayerPopupLanguage : public testing::TestWithParam<const char*>
{
};

TEST_P(LayerPopupLanguage, ReadsWholeInEachLanguage)
{
    // The language is chosen before the stage and the texts are made, so that both come out in it.
    setCurrentLanguage(GetParam());
    Stage s;
    const std::string message = KLocalizedString("alert_need_tutorial");
    RefPtr<LayerPopup> popup = shown(s, LayerPopup::createOKCancel(KLocalizedString("txt_notice.png"), message));
    ASSERT_NE(itemWithTag(s.driver, popup.get(), POPUP_RESULT_OK), nullptr);
    ASSERT_NE(itemWithTag(s.driver, popup.get(), POPUP_RESULT_CANCEL), nullptr);
    auto* label = dynamic_cast<LabelTTF*>(s.driver.findLabel(message));
    ASSERT_NE(label, nullptr);
    // The message stays between the title plate and the buttons.
    Rect box = label->getBoundingBox();
    // Longer translations wrap into more lines and grow in height, so the box is held between 230
    // and 400 points whatever the language.
    EXPECT_LE(box.getMaxY(), 400);
    EXPECT_GE(box.getMinY(), 230);
    s.driver.step(0.1f);
    s.driver.screenshot(std::string("popup_") + GetParam() + ".png");
}

// Each value runs as a test of its own and names its picture, such as popup_ja.png.
INSTANTIATE_TEST_SUITE_P(Languages, LayerPopupLanguage, testing::Values("en", "ja", "ko", "zh"));
