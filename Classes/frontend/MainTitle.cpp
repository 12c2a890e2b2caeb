/*
 * Runs the title screen as a chain of callbacks, where each step starts the next one when its
 * popup or request reports back. The timer set in init() leads to onDelayedInit(), which loads the
 * data, builds the picture and makes the first call of tryStartGame(); a touch makes the same call
 * later. A successful sign-in walks through the banners, the event popup and the reward popup to
 * startGame(), which replaces the scene. Steps whose popup cannot be made mostly pass straight on,
 * so the chain does not stall. The saved-game flag in g_Data is shared by migration, the stage
 * check and the resume question, and is written back whenever it is cleared.
 */
#include "Classes/frontend/MainTitle.h"

#include "Classes/data/AchievementData.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/MigrationData.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SaveGame.h"
#include "Classes/frontend/DailyRewardLayer.h"
#include "Classes/frontend/EventPopupLayer.h"
#include "Classes/frontend/LayerInputNick.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/PuzzleLayer_Quest.h"
#include "Classes/services/Analytics.h"
#include "Classes/services/AndroidInAppManager.h"
#include "Classes/services/Platform.h"
#include "Classes/services/ProtocolBeginGame.h"
#include "Classes/services/QXHttpRequest.h"
#include "Classes/ui/LayerPopup.h"
#include "Classes/ui/LayerWait.h"
#include "Classes/ui/PropValueSprite.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/scene/SpriteFrameCache.h"

#include <GLES2/gl2.h>

using namespace engine;

namespace {

// prefetchPictures() and initGlobalData() both read this list, so a sheet added here is decoded
// ahead and registered as well.
constexpr const char* kSheets[] = {"image1-hd.plist", "image2-hd.plist", "AT_QuestMode.plist", "AT_PuzzleBoard.plist",
                                   "AT_Nations.plist"};
constexpr const char* kVersionSheet = "AT_Version.plist";
constexpr const char* kBackground = "title_bg.png";
constexpr const char* kTouchPrompt = "title_touch_text.png";
constexpr int kPopupZ = 100;

} // namespace

MainTitle::MainTitle() = default;
MainTitle::~MainTitle() = default;

MainTitle* MainTitle::create()
{
    return engine::create<MainTitle>();
}

bool MainTitle::init()
{
    if (!Layer::init())
        return false;
    m_migration.reset();
    prefetchPictures(); // decoded while the tenth of a second runs
    schedule(&MainTitle::onDelayedInit, kDelayedInitSeconds);
    return true;
}

void MainTitle::onTouchesEnded(const std::vector<Touch*>&)
{
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    tryStartGame();
}

void MainTitle::prefetchPictures()
{
    std::vector<std::string> sheets(std::begin(kSheets), std::end(kSheets));
    sheets.emplace_back(kVersionSheet);
    SpriteFrameCache::instance().prefetchSheets(sheets);
    TextureCache::instance().prefetch({kBackground, kTouchPrompt});
}

// For example "V 1.2.0" gives "v1c2c0": the V is lowered, the space is skipped and both dots
// become c. Other characters pass unchanged, so each needs a frame of its own in the version
// sheet.
std::string MainTitle::versionFrameText(const std::string& version)
{
    std::string out;
    for (char c : version) {
        if (c == ' ')
            continue;
        out += c == 'V' ? 'v' : c == '.' ? 'c' : c;
    }
    return out;
}

// Start-up -----------------------------------------------------------------------------------------------------------

void MainTitle::onDelayedInit(float)
{
    // The order matters: the controls look up a sprite frame by name, which needs the sheets
    // registered by initGlobalData(), and the sign-in works on the loaded g_Data.
    initGlobalData();
    initMainTitleControls();
    SoundManager::sharedSoundManager()->playMusic(MUSIC_01);
    notifyGameLoaded();
    g_Data.startMsgLoop();
    tryStartGame();
}

void MainTitle::initGlobalData()
{
    // A scheduled callback repeats at its interval; taking it off here makes the start-up run
    // once.
    unschedule(&MainTitle::onDelayedInit);
    for (const char* sheet : kSheets)
        SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    g_Data.Load();
    MyData_LoadGame();
    AchievementData::initAchievements();
    ReadyGameInfo::sharedInstance()->loadData();
    KDataBase* database = KDataBase::sharedDataBase();
    database->LoadRecord();
    // Level 0 counts as not set and is filled from the database, so this has to follow both
    // g_Data.Load() and LoadRecord().
    if (g_Data._nPlayerLevel == 0)
        g_Data._nPlayerLevel = database->getLevel();
    countlySendGameInit();
    countlySendGameStart();
    adways_ackSyncReward(false);
    adways_syncReward();
    AndroidInAppManager::sharedInstance()->startInAppManager();
}

void MainTitle::initMainTitleControls()
{
    if (Sprite* background = Sprite::create(kBackground)) {
        background->setAnchorPoint({0, 0});
        background->setPosition({0, 0});
        addChild(background);
    }
    if (Sprite* glow = Sprite::createWithSpriteFrameName("main_force.png")) {
        glow->setPosition({160, 427});
        glow->setOpacity(10);
        glow->setBlendFunc({GL_ONE, GL_ONE});
        // One round lasts a second: half a second to opacity 50, half a second to 200. Only the
        // first round starts from the 10 set above; later ones fall from 200 back to 50.
        glow->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 50), FadeTo::create(0.5f, 200))));
        addChild(glow);
        m_glow.reset(glow);
    }
    addVersion();
    if (Sprite* prompt = Sprite::create(kTouchPrompt)) {
        prompt->setAnchorPoint({0.5f, 0});
        prompt->setPosition({160, 69.5f});
        prompt->runAction(RepeatForever::create(Sequence::create(FadeIn::create(0.5f), FadeOut::create(0.5f))));
        addChild(prompt);
    }
    // Touch comes on last, because a touch goes straight to tryStartGame(), which needs the data
    // loaded.
    setTouchEnabled(true);
}

void MainTitle::addVersion()
{
    SpriteBatchNode* batch = SpriteBatchNode::create("AT_Version.png", 29);
    if (!batch)
        return;
    batch->setAnchorPoint({0, 0});
    batch->setPosition({0, 0});
    addChild(batch);
    // The frames must be registered before the digits are built from them by name. The digits then
    // go into the batch, whose children have to share its texture.
    SpriteFrameCache::instance().addSpriteFramesWithFile(kVersionSheet);
    if (PropValueSprite* digits = PropValueSprite::create("img_version_", versionFrameText(getAppVersion()), -1)) {
        digits->setAnchorPoint({0.5f, 0});
        digits->setPosition({160, 490.5f});
        batch->addChild(digits);
    }
}

// Sign-in ------------------------------------------------------------------------------------------------------------

void MainTitle::tryStartGame()
{
    // A member uid of 0 means the player has no account yet, so the nickname popup comes before
    // the request.
    if (LoginInfo::sharedInstance()->getMemberUid() != 0) {
        sendBeginGameRequest();
        return;
    }
    // Flushed at once, so the flag is kept even if the player leaves before entering a name.
    UserDefault::instance().setBoolForKey(kNeedTutorialKey, true);
    UserDefault::instance().flush();
    LayerInputNick* nick = LayerInputNick::create();
    if (!nick)
        return;
    nick->setPopupHandler(this, &MainTitle::onNicknameSet);
    addChild(nick, kPopupZ);
}

void MainTitle::onNicknameSet(LayerPopup* popup)
{
    // With another result nothing is sent and the title stays; the next touch asks for the name
    // again.
    if (popup->getPopupResult() == POPUP_RESULT_OK)
        sendBeginGameRequest();
}

// Repeats until checkMigration() reports nothing left, with a fresh MigrationData for each check.
// Each round gives up the saved game and stores that before the old global data is cleared.
void MainTitle::runMigration()
{
    m_migration = std::make_unique<MigrationData>();
    while (MigrationData::checkMigration()) {
        g_Data._bExistSaveGame = 0;
        MyData_SaveGame();
        clearOldGlobalData();
        m_migration = std::make_unique<MigrationData>();
    }
    m_migration.reset();
}

void MainTitle::sendBeginGameRequest()
{
    // Migration and the day update run before the request is created, and again at every retry.
    runMigration();
    LoginInfo::sharedInstance()->updateCurrentDay();
    ProtocolBeginGame* command = ProtocolBeginGame::create(this);
    if (!command)
        return;
    command->setMinDelayTime(kBeginGameMinSeconds);
    command->setResultDelegate(this, &MainTitle::onBeginGameSuccess);
    command->execute();
}

void MainTitle::onBeginGameSuccess(ProtocolBase*)
{
    checkEventDownload(nullptr);
    countlySendCustom("login");
}

// After the sign-in --------------------------------------------------------------------------------------------------

void MainTitle::checkEventDownload(Ref* object)
{
    // The argument serves only as a marker: null starts at the first event, anything else moves to
    // the next. With two events the index goes 0, 1, 2, and at 2 the fetching ends and the event
    // popup opens.
    m_eventIndex = object ? m_eventIndex + 1 : 0;
    LoginInfo* login = LoginInfo::sharedInstance();
    if (m_eventIndex < login->getEventCount()) {
        LayerWait::showLoading(this, true);
        const ServerEvent* event = login->getEventItem(m_eventIndex);
        const std::string url = event ? event->getBannerUrl() : std::string();
        QXHttpRequest* request =
            QXHttpRequest::create(url, QXHttpRequest::getFilenameFromUrl(url), this, &MainTitle::onBannerDownloaded);
        // When no request can be made, this banner is skipped; `this` is passed merely as a
        // non-null marker to advance the index.
        if (request)
            request->execute();
        else
            checkEventDownload(this);
        return;
    }
    LayerWait::hideLoading(this);
    // Null can get this far only when there are no events at all, so the event popup is left out.
    if (!object) {
        showRewardPopup();
        return;
    }
    EventPopupLayer::setCurrnetEventIndex(0);
    EventPopupLayer* popup = EventPopupLayer::create();
    if (!popup) {
        showRewardPopup();
        return;
    }
    popup->setPopupHandler(this, &MainTitle::onEventPopupClosed);
    addChild(popup, kPopupZ);
}

void MainTitle::onBannerDownloaded(QXHttpRequest* request)
{
    // A failed download does not stop the chain: the next banner is fetched all the same.
    checkEventDownload(request);
}

void MainTitle::onEventPopupClosed(LayerPopup*)
{
    showRewardPopup();
}

void MainTitle::showRewardPopup()
{
    if (!LoginInfo::sharedInstance()->getFirstLogin()) {
        startGame();
        return;
    }
    DailyRewardLayer* popup = DailyRewardLayer::create();
    if (!popup) {
        startGame();
        return;
    }
    popup->setPopupHandler(this, &MainTitle::onRewardPopupClosed);
    addChild(popup, kPopupZ);
}

void MainTitle::onRewardPopupClosed(LayerPopup*)
{
    startGame();
}

// Relies on ReadyGameInfo having been loaded in initGlobalData(), and has to run before the resume
// question in startGame().
void MainTitle::dropUnplayableSave()
{
    // A saved game whose stage has left the tables cannot be played again; asking about it would only crash
    // the play screen at every resume.
    if (g_Data._bExistSaveGame && !ReadyGameInfo::sharedInstance()->getMissionInfo()) {
        g_Data._bExistSaveGame = 0;
        MyData_SaveGame();
    }
}

void MainTitle::startGame()
{
    dropUnplayableSave();
    if (g_Data._bExistSaveGame) {
        LayerPopup* popup =
            LayerPopup::createOKCancel(KLocalizedString("txt_notice.png"), KLocalizedString("alert_resume_game"));
        popup->setPopupHandler(this, &MainTitle::onSavedGamePopupResult);
        addChild(popup, kPopupZ);
        return;
    }
    Director::instance().replaceScene(MainMenuLayer::scene(SUBLAYER_SELECT_MODE));
}

// A refusal clears the flag first, so the second pass through startGame() finds no save and goes
// on to the main menu instead of asking again.
void MainTitle::onSavedGamePopupResult(LayerPopup* popup)
{
    if (popup->getPopupResult() != POPUP_RESULT_OK) {
        g_Data._bExistSaveGame = 0;
        MyData_SaveGame();
        startGame();
        return;
    }
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    // Without a play scene the title stays and the saved game is kept.
    if (Scene* play = resumedPlayScene())
        Director::instance().replaceScene(play, kPlayFadeSeconds);
}

Scene* MainTitle::resumedPlayScene()
{
    // The stored mode picks the play screen. The quest screen gets only its start kind, while the
    // other modes also pass the stored level value.
    ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    if (ready->getGameMode() == GAMEMODE_QUEST)
        return PuzzleLayer_Quest::scene(PLAY_START_QUEST_RESUME);
    return PuzzleLayer::scene(PLAY_START_RESUME, ready->getOldLevelValue(), SUBLAYER_SELECT_MODE);
}
