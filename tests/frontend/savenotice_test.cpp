// The notice that progress cannot be saved: once for each run of failing saves, over whatever screen is up.

#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/SaveGame.h"
#include "Classes/data/SecurePref.h"
#include "Classes/frontend/GameApplication.h"
#include "Classes/frontend/SaveFailureNotice.h"
#include "Classes/play/MenuLayerOnGame.h"
#include "Classes/play/PuzzleLayer.h"
#include "engine/director/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/platform/WriteQueue.h"
#include "engine/scene/Scene.h"
#include "tests/frontend/FrontendFixture.h"
#include "tests/play/PlayWorld.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using frontendtest::FrontendTest;

/// Folders the player left in the place of every name a preference save's temporary may take: the saves fail
/// for real until they are taken away.
class BlockedTemporaries
{
public:
    explicit BlockedTemporaries(std::string main) : m_main(std::move(main)) {}
    void block(bool blocked)
    {
        engine::WriteQueue::instance().drain();
        for (int i = 0; i < 8; ++i) {
            const std::string name = m_main + ".tmp" + (i == 0 ? std::string() : std::to_string(i));
            if (blocked)
                fs::create_directory(name);
            else
                fs::remove(name);
        }
    }

private:
    std::string m_main;
};

/// Saves a change through the shared store and waits for its file; true when it was written.
bool saveGold(int value)
{
    SecurePref* store = SecurePref::sharedInstance();
    store->setIntegerForKey("ST_GoldCount", value);
    store->flush();
    engine::WriteQueue::instance().drain();
    return !store->lastWriteFailed();
}

/// The notices shown.
std::vector<LayerPopup*> shownNotices(const testsupport::Driver& d)
{
    std::vector<LayerPopup*> shown;
    for (LayerPopup* popup : d.findAll<LayerPopup>())
        if (testsupport::Driver::isShown(popup) && d.findLabel(KLocalizedString(SaveFailureNotice::kTextKey), popup))
            shown.push_back(popup);
    return shown;
}

/// The button of the popup that reports `result`.
engine::MenuItem* buttonOf(const testsupport::Driver& d, const engine::Node* popup, int result)
{
    for (engine::MenuItem* item : d.findAll<engine::MenuItem>(popup))
        if (item->getTag() == result)
            return item;
    return nullptr;
}

class SaveNotice : public FrontendTest
{
protected:
    void SetUp() override
    {
        FrontendTest::SetUp();
        d.run(engine::Scene::create());
        SaveFailureNotice::start();
    }
    /// Saves a change and lets the game run on for a few frames.
    bool save(int value)
    {
        const bool written = saveGold(value);
        d.step(0.2f);
        return written;
    }
    int notices() const { return static_cast<int>(shownNotices(d).size()); }
    static std::string message() { return KLocalizedString(SaveFailureNotice::kTextKey); }

    BlockedTemporaries temporaries{d.dataFolder() + "/" + SecurePref::kFileName};
};

TEST_F(SaveNotice, ComesOnceForEachRunOfFailuresAndNeverStacks)
{
    ASSERT_NE(message(), SaveFailureNotice::kTextKey) << "the text is in the tables";
    ASSERT_TRUE(save(1));
    EXPECT_EQ(notices(), 0);

    temporaries.block(true);
    EXPECT_FALSE(save(2));
    EXPECT_EQ(notices(), 1);
    EXPECT_FALSE(save(3));
    EXPECT_FALSE(save(4));
    EXPECT_EQ(notices(), 1) << "a notice for each failed save";
    // A save lands and the next fails while the notice is still up: told once that one is closed, never twice at
    // once.
    temporaries.block(false);
    EXPECT_TRUE(save(5));
    temporaries.block(true);
    EXPECT_FALSE(save(6));
    EXPECT_EQ(notices(), 1) << "notices stacked";
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    d.step(0.5f);
    EXPECT_EQ(notices(), 1) << "the later run of failures was not told";
    ASSERT_TRUE(answer(POPUP_RESULT_OK));
    d.step(0.5f);
    EXPECT_FALSE(save(7));
    EXPECT_EQ(notices(), 0) << "told again while the saves still fail";

    temporaries.block(false);
    EXPECT_TRUE(save(8)) << "saves go on being tried";
    EXPECT_EQ(SecurePref(d.dataFolder() + "/", FileOps::standard()).getIntegerForKey("ST_GoldCount", 0), 8);
    EXPECT_EQ(notices(), 0);
    temporaries.block(true);
    EXPECT_FALSE(save(9));
    EXPECT_EQ(notices(), 1) << "a save failed after one succeeded";
}

// Whichever of the game's files fails to be written, the player hears of it: the saved game and the plain
// preferences as well as the preference store.
TEST_F(SaveNotice, EveryKindOfSaveTellsItsFailure)
{
    const std::string saveFile = d.dataFolder() + "/" + SaveGame::kFileName;
    const std::string plainFile = d.dataFolder() + "/UserDefault.xml";
    MyData_LoadGame();
    struct Case
    {
        const char* what;
        std::function<void(bool blocked)> block;
        std::function<bool()> save;
    } cases[] = {
        {"the saved game", [&](bool blocked) { BlockedTemporaries(saveFile).block(blocked); },
         [] {
             g_Data._bExistSaveGame = 1;
             MyData_SaveGame();
             engine::WriteQueue::instance().drain();
             return !SecurePref::sharedInstance()->lastWriteFailed();
         }},
        {"the plain preferences",
         [&](bool blocked) {
             fs::remove_all(plainFile);
             if (blocked)
                 fs::create_directories(plainFile + "/mine");
         },
         [] {
             engine::UserDefault::instance().setBoolForKey("seen", true);
             return engine::UserDefault::instance().flush();
         }},
    };
    for (const auto& c : cases) {
        c.block(true);
        c.save();
        d.step(0.2f);
        EXPECT_EQ(notices(), 1) << c.what;
        answer(POPUP_RESULT_OK);
        c.block(false);
        EXPECT_TRUE(c.save()) << c.what;
        d.step(0.5f);
        EXPECT_EQ(notices(), 0) << c.what;
    }
}

// Put on the outgoing scene of a cross-fade, the notice would go with it: it waits for the scene that stays.
TEST_F(SaveNotice, WaitsForTheEndOfASceneChange)
{
    engine::Scene* next = engine::Scene::create();
    engine::Director::instance().replaceScene(next, 1.0f);
    d.step(0.1f);
    temporaries.block(true);
    EXPECT_FALSE(save(1));
    EXPECT_EQ(notices(), 0) << "shown during the fade";
    d.step(1.5f);
    ASSERT_EQ(d.scene(), next);
    EXPECT_EQ(notices(), 1);
}

// A phone plays on with a preference store it could not read, and writes none of it: the title says so at once.
TEST_F(FrontendTest, AStoreThatCouldNotBeReadIsToldAtStart)
{
    fs::create_directory(d.dataFolder() + "/" + SecurePref::kFileName);
    ASSERT_TRUE(SecurePref::sharedInstance()->readFailure());
    GameApplication app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    d.step(0.5f);
    EXPECT_EQ(shownNotices(d).size(), 1u);
    EXPECT_FALSE(SecurePref::sharedInstance()->flush());
    d.step(0.5f);
    EXPECT_EQ(shownNotices(d).size(), 1u);
}

// Over a play screen the notice holds the rule body, under a reason of its own: closing it never frees the body
// under the quit question that was already up.
TEST(SaveNoticeInPlay, HoldsTheBoardUntilClosed)
{
    playtest::PlayWorld world;
    testsupport::Driver& d = world.driver();
    PuzzleLayer* screen = world.startClassic();
    ASSERT_TRUE(screen && screen->_pMenuOnGame);
    ASSERT_TRUE(world.settle());
    SaveFailureNotice::start();
    BlockedTemporaries temporaries(d.dataFolder() + "/" + SecurePref::kFileName);
    for (bool underTheQuitQuestion : {false, true}) {
        SCOPED_TRACE(underTheQuitQuestion ? "under the quit question" : "over the board");
        if (underTheQuitQuestion) {
            ASSERT_TRUE(d.tap(screen->_pMenuOnGame->getExitButton()));
            d.step(0.3f);
            ASSERT_TRUE(screen->isPaused());
        }
        temporaries.block(true);
        EXPECT_FALSE(saveGold(1));
        d.step(0.3f);
        const auto notices = shownNotices(d);
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_TRUE(screen->isPaused());
        d.step(2.0f);
        EXPECT_TRUE(screen->isPaused()) << "the body ran on behind the notice";
        ASSERT_TRUE(d.tap(buttonOf(d, notices[0], POPUP_RESULT_OK)));
        d.step(0.3f);
        EXPECT_TRUE(shownNotices(d).empty());
        EXPECT_EQ(screen->isPaused(), underTheQuitQuestion);
        temporaries.block(false);
        EXPECT_TRUE(saveGold(2));
    }
}

} // namespace
