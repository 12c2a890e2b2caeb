// The classic play screen and its popups in each language, in windows of other proportions than the design's:
// stretched and letter-boxed, the picture must stay the design's, scaled, and no label may leave the screen or read
// as a key or a missing text. The page turn is looked at mid-curl, where it draws through a grid of its own.

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/play/ChanceLayer.h"
#include "Classes/play/ContinuePopLayer.h"
#include "Classes/play/HintGameLayer.h"
#include "Classes/play/LayerItemUse.h"
#include "Classes/play/MenuLayerOnGame.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/ResultLayer.h"
#include "PlayWorld.h"
#include "engine/platform/Language.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "tests/support/WindowShapes.h"

#include <gtest/gtest.h>

using playtest::PlayWorld;

namespace {

testsupport::Driver::Options roomForEveryShape()
{
    testsupport::Driver::Options options;
    options.roomWidth = testsupport::kWindowRoomWidth;
    options.roomHeight = testsupport::kWindowRoomHeight;
    return options;
}

const testsupport::LabelRules kLabelRules{[](const std::string& text) {
                                              return text.find_first_of(" \n") == std::string::npos &&
                                                     text.find('_') != std::string::npos &&
                                                     KLocalizedString(text) != "ERROR";
                                          },
                                          {}};

class PlayWindowShapes : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override { engine::setCurrentLanguage(GetParam()); }

    /// Looks at what the driver shows now: its labels, then the same frame in every other window shape.
    void look(const std::string& what)
    {
        const std::string name = what + "_" + GetParam();
        SCOPED_TRACE(name);
        world.driver().screenshot(world.shotPath(name + ".png"));
        testsupport::expectLabelsReadable(world.driver(), nullptr, name, kLabelRules);
        testsupport::expectSameLookInEveryWindow(world.driver(), world.shotPath(name));
    }

    PlayWorld world{roomForEveryShape()};
};

} // namespace

TEST_P(PlayWindowShapes, TheClassicScreenItsPopupsAndThePageTurn)
{
    auto& d = world.driver();
    LoginInfo::sharedInstance()->getGameStat()->setGoldCount(12345);
    LoginInfo::sharedInstance()->getGameStat()->setGemCount(2);
    d.run(PuzzleLayer::scene(PLAY_START_NEW, 0, SUBLAYER_EASY));
    for (float t = 0; t < 20 && !d.find<HintGameLayer>(); t += 0.1f)
        d.step(0.1f);
    ASSERT_TRUE(d.find<HintGameLayer>()) << "the first easy stage opens with its hint";
    d.step(0.6f);
    look("hint_page");

    ASSERT_TRUE(world.settle());
    PuzzleLayer* screen = world.screen();
    ASSERT_TRUE(screen && screen->_pMenuOnGame);
    d.step(2.5f);
    look("classic");

    ASSERT_TRUE(d.tap(screen->_pMenuOnGame->getChanceButton()));
    d.step(0.6f);
    ASSERT_TRUE(d.find<ChanceLayer>());
    look("chance");
    d.tap({300, 30});
    d.step(0.4f);

    ContinuePopLayer* offer = ContinuePopLayer::create(screen->body());
    screen->addChild(offer, 10);
    d.step(0.8f);
    look("continue_offer");
    offer->removeFromParent();

    LayerItemUse* banner = LayerItemUse::create();
    banner->init(0, 1, 1);
    screen->addChild(banner, 12);
    d.step(0.6f);
    look("item_banner");
    d.step(1.5f);

    // Played to the level's end, then on to the next level through the page turn.
    ResultLayer* result = world.playUntil<ResultLayer>();
    ASSERT_TRUE(result);
    d.step(3);
    look("result_clear");
    auto* next = d.find<engine::MenuItemSprite>(result->getButtonMenu());
    ASSERT_TRUE(next);
    d.clearSounds();
    ASSERT_TRUE(d.tap(next));
    for (int i = 0; i < 40 && !playtest::heard(d, "wavPaperUp.ogg"); ++i)
        d.step(0.05f);
    ASSERT_TRUE(playtest::heard(d, "wavPaperUp.ogg"));
    d.step(0.25f);
    look("page_turn");
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayWindowShapes, ::testing::Values("en", "ja", "ko", "zh"));
