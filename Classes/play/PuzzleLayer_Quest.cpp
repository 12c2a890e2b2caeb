/*
 * Runs the quest screen: it builds the panel and bar, starts or resumes a stage on the quest body,
 * and lays out up to three goal panels. Entering sets up the body, the level data and the goal
 * shapes in that order, and then opens the gate for messages and frame ticks. That gate is _bBusy,
 * a set of bits in which set-up, popups, notices, spirits and help each hold their own; messages
 * and ticks pass only when all are clear. The level data belongs to the global quest manager and
 * is shared by the body, the panels and the saved game.
 */
#include "Classes/play/PuzzleLayer_Quest.h"

#include "Classes/data/KGlobalData.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SaveGame.h"
#include "Classes/play/MenuLayerOnGame_Quest.h"
#include "Classes/play/PlayExits.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/QuestMissionLayer.h"
#include "Classes/play/RuneImages.h"
#include "Classes/rules/KQuestLevelData.h"
#include "Classes/services/EventDispatcher.h"
#include "Classes/ui/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/base/WeakRef.h"
#include "engine/input/Touch.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/Clock.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <cstdlib>

using namespace engine;

Scene* PuzzleLayer_Quest::scene(int kind)
{
    return sceneWith(new PuzzleLayer_Quest(), kind);
}

PuzzleLayer_Quest::PuzzleLayer_Quest() : PlayScreenBase(BoardGeometry::quest()) {}

// Takes the screen out of the global pointers before it is destroyed. A virtual call in a
// destructor resolves to this class's own publish, so the right three pointers are handled.
PuzzleLayer_Quest::~PuzzleLayer_Quest()
{
    publish(false);
}

void PuzzleLayer_Quest::publish(bool live)
{
    publishIn(this, live, g_Data._pPuzzleLayerQuest, g_Data._pPuzzleLoopQuest, g_Data._pPuzzleMessageQuest);
}

bool PuzzleLayer_Quest::isPublished() const
{
    return g_Data._pPuzzleLayerQuest == this;
}

// The body has to exist before initScreen, because the adapter passed there holds a reference to
// it; the body must therefore not be replaced while the screen lives.
bool PuzzleLayer_Quest::init()
{
    _pPuzzleBody = std::make_unique<KPuzzleBody_Quest>();
    _pPuzzleBody->M__Init(5, 7);
    if (!initScreen(std::make_unique<PlayBodyOf<KPuzzleBody_Quest>>(*_pPuzzleBody), "godo-b.ttf", true, 1))
        return false;
    // Keeps messages and ticks out until onEnter has set up the stage and clears this bit.
    _bBusy = kBusySetUp;
    log("Init PuzzleLayer_Quest");
    return true;
}

void PuzzleLayer_Quest::buildScorePanel()
{
    _pScorePanel = frameOrFile("puzzle_ui_score_quest.png");
    _pExpBar = frameOrFile("puzzle_ui_exp_quest.png");
    _pExpBar->setPosition(Vec2(229, 37));
    _ExpBarSize = _pExpBar->getTextureRect().size;
    _pScorePanel->addChild(_pExpBar);
    _pScorePanel->setPosition(Vec2(161, 610));
    addChild(_pScorePanel);

    // The help button: its pressed image is the same frame a tenth larger, kept on its centre.
    Sprite* normal = frameOrFile("puzzle_btn_help.png");
    Sprite* pressed = frameOrFile("puzzle_btn_help.png");
    pressed->setScale(1.1f);
    // Scaling by 1.1 adds a tenth to the size, so half of that, a twentieth, is taken off the
    // position on each axis. An image 40 wide grows to 44 and moves 2 to the left.
    pressed->setPosition(Vec2(-pressed->getContentSize().width / 20, -pressed->getContentSize().height / 20));
    // The button holds the screen weakly, so a press cannot reach a screen that is gone.
    WeakRef<PuzzleLayer_Quest> weak(this);
    auto* help = MenuItemSprite::create(normal, pressed, nullptr, [weak](Ref*) {
        if (PuzzleLayer_Quest* self = weak.get())
            self->popupHelp();
    });
    help->setPosition(Vec2(38, 105));
    Menu* menu = Menu::createWithItem(help);
    menu->setPosition(Vec2(0, 0));
    _pScorePanel->addChild(menu);

    static const Vec2 kLampAt[3] = {{67, 32}, {71, 47}, {59, 59}};
    // The frames are numbered from 1 and the array from 0. The lamps are built hidden and kept in
    // the array so that they can be lit later.
    for (std::size_t k = 0; k < _pMatchLamp.size(); ++k) {
        Sprite* lamp = frameOrFile("puzzle_ui_match" + std::to_string(k + 1) + "_on.png");
        lamp->setBlendFunc(BlendFunc::ADDITIVE);
        lamp->setPosition(kLampAt[k]);
        lamp->setVisible(false);
        _pScorePanel->addChild(lamp);
        _pMatchLamp[k] = lamp;
    }
    buildLabels();
}

void PuzzleLayer_Quest::buildLabels()
{
    _pMoveLabel = LabelTTF::create("0", "godo-b.ttf", 18);
    _pMoveLabel->setPosition(Vec2(31, 34));
    _pMoveLabel->setVisible(false);
    _pScorePanel->addChild(_pMoveLabel, 1);
    _pLevelLabel = LabelTTF::create("Level 1", "godo-b.ttf", 14);
    _pLevelLabel->setPosition(Vec2(38, 82));
    _pLevelLabel->setVisible(false);
    _pScorePanel->addChild(_pLevelLabel, 1);
    // The sprite is optional: without its image the panel simply has no such child. It starts
    // fully transparent.
    if ((_pSpiritDown = frameOrFile("spiritDown.png"))) {
        _pSpiritDown->setPosition(Vec2(33, 33));
        _pSpiritDown->setOpacity(0);
        _pScorePanel->addChild(_pSpiritDown, 1, kTagSpiritDown);
    }
}

void PuzzleLayer_Quest::buildBar()
{
    _pMenuOnGame = MenuLayerOnGame_Quest::create();
    addBar(_pMenuOnGame);
}

// --- entering and leaving ----------------------------------------------------------------------------------------

void PuzzleLayer_Quest::onEnter()
{
    // Back from a screen that covered this one (the shop): nothing is set up again.
    if (enterAgain())
        return;
    // From here on is the first entry only. A start kind other than resume or new skips both
    // set-ups, but still goes through the saving and publishing below.
    KPuzzleBody_Quest& body = *_pPuzzleBody;
    log("PuzzleLayer_Quest onenter");
    const unsigned seed = static_cast<unsigned>(wallClockSeconds());
    body.m_nPlayType = 1;
    bool newGame = true;
    if (_nStartKind == PLAY_START_QUEST_RESUME) {
        resumeStage();
        newGame = false;
    } else if (_nStartKind == PLAY_START_QUEST_NEW) {
        startNewStage(seed);
    }
    _nShownStars = 0;
    _nMovesAtSwap = 0;
    // Starts the warning bookkeeping from the moves the body has now, so this must come after the
    // stage is started or loaded.
    _nWarnedMoves = body.getMovePoint();
    std::srand(seed);
    updateNumberData();
    warningSpirit();
    _pScorePanel->setPosition(Vec2(161, 610));
    // Removes just the set-up bit, after the body, the goals and the labels are ready. MsgLoop
    // accepts nothing before this point; a bit set for another reason keeps the gate shut.
    _bBusy = static_cast<std::uint8_t>(_bBusy & ~kBusySetUp);
    // The argument is false only for a resumed stage.
    SaveGame(newGame);
    enterLive();
    EventDispatcher::sharedInstance()->registerObserver(EVENT_QUEST_SHOP, this, &PuzzleLayer_Quest::showItemShop);
}

// The manager must start the stage before getLevel is asked, and the body needs the level before
// the goal shapes are attached, since attachGoalShapes returns at once without one.
void PuzzleLayer_Quest::startNewStage(unsigned seed)
{
    KPuzzleBody_Quest& body = *_pPuzzleBody;
    g_Data.ChanceInit();
    ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    g_Data._questLevelManager.gameStart(ready->getMissionInfo());
    if (_pMenuOnGame)
        _pMenuOnGame->setHelpVisible(true);
    m_pageLabel->setVisible(true);
    body.M__Init(5, 7);
    body.m_pLevelData = g_Data._questLevelManager.getLevel();
    attachGoalShapes();
    body.M__PrepareForGame(seed, seed);
    body.StartGame_EnterStage();
    g_MsgManager.Send(PZMSG_BEGINEFFECT, 0, 0, 0);
    // False resets the elapsed time and the mission counts, which live in the shared level data
    // and could still hold those of an earlier attempt.
    questMissionInit(false);
    updatePrepareForGame();
    // Until the first drop the goal panel would show all 35 preview cells of its grid, spilling out of its well.
    questMissionShapeUpdate();
    g_Data._nLifeLeft = 1;
    placeTimeBack();
    _pLevelLabel->setString("Level " + std::to_string(ready->getStage() + 1));
}

// Follows the same order as a new stage, but fills the body from the saved game instead of
// preparing a new board. Without a saved game it goes on with the freshly initialised body.
void PuzzleLayer_Quest::resumeStage()
{
    KPuzzleBody_Quest& body = *_pPuzzleBody;
    g_Data.ChanceSetNum(g_Data.ChanceGetNum());
    ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    const MissionInfo* info = ready->getMissionInfo();
    g_Data._questLevelManager.gameStart(info);
    if (_pMenuOnGame)
        _pMenuOnGame->setHelpVisible(true);
    m_pageLabel->setVisible(true);
    body.M__Init(5, 7);
    body.m_pLevelData = g_Data._questLevelManager.getLevel();
    if (g_Data._bExistSaveGame) {
        body.Load(g_Data._stSaveBody);
        log("Load Game = %d", body.m_sResultState);
        log("Load Data = %d", body.m_sState);
    }
    g_Data._questLevelManager.loadShapeMission(info);
    // The level is fetched again after the shape missions have been loaded, so the body points at
    // the manager's present level and not at an older one.
    body.m_pLevelData = g_Data._questLevelManager.getLevel();
    questMissionInit(true);
    attachGoalShapes();
    // The matcher must have its shapes before it can move to the saved one, so this follows
    // attachGoalShapes. An id of 0, also used when there is no level, stands for no shape left.
    body.GetShapeMatcher().gotoShape(body.m_pLevelData ? body.m_pLevelData->m_sFirstShapeId : 0);
    g_Data._nLifeLeft = 1;
    placeTimeBack();
    g_MsgManager.Send(PZMSG_CONTINUEEFFECT, 0, 0, 0);
    updatePrepareForGame();
    questMissionShapeUpdate();
    _pLevelLabel->setString("Level " + std::to_string(ready->getStage() + 1));
    // A stage saved in the continue offer asks again, one saved as cleared ends as cleared, a second after the
    // resume reveal has begun.
    if (body.m_sResultState == PZRESULT_CONTINUE) {
        scheduleOnce([this](float) { continueGameOver(); }, "continueGameOver", 1);
        // The board stays locked for the second until the offer returns, so no move can be made in
        // between.
        body.m_nFlags |= PZBODY_LOCKED;
    } else if (body.m_sResultState == PZRESULT_CLEARED) {
        scheduleOnce([this](float) { continueNextLevel(); }, "continueNextLevel", 1);
    }
}

void PuzzleLayer_Quest::attachGoalShapes()
{
    KQuestLevelData* level = _pPuzzleBody->m_pLevelData;
    if (!level)
        return;
    // Cleared first so that attaching again, as on a resume, does not add the shapes a second
    // time.
    _pPuzzleBody->GetShapeMatcher().clear();
    _pPuzzleBody->AttachGoalShapes();
}

void PuzzleLayer_Quest::updatePrepareForGame()
{
    showPage();
    // The page shows the old level value plus one, so a value of 0 reads as 1.
    const int number = ReadyGameInfo::sharedInstance()->getOldLevelValue() + 1;
    _pLevelLabel->setVisible(true);
    m_pageLabel->setString(std::to_string(number));
    m_board->hideGreys();
    updateNumberData();
    removeBoardSnow();
    m_board->updateBoard();
}

void PuzzleLayer_Quest::questMissionInit(bool resume)
{
    _nShownSeconds = -1;
    // Takes off the panels and the backing of an earlier set-up, so that a second call replaces
    // them instead of stacking new ones on top.
    for (int i = 0; i < 3; ++i)
        _pScorePanel->removeChildByTag(kTagPanel + i);
    _pScorePanel->removeChildByTag(kTagPanelBack);
    KQuestLevelData* level = g_Data._questLevelManager.getLevel();
    _nMissionKind = {0, 0, 0};
    // -1 means that the stage has no goal; buildGoalPanels raises it to the last filled slot.
    // Without a level the stars are still initialised.
    _nLastMission = -1;
    if (level)
        buildGoalPanels(*level, resume);
    setClearGoalStarInit();
}

void PuzzleLayer_Quest::buildGoalPanels(KQuestLevelData& level, bool resume)
{
    // The goal kinds in slot order: the score, the goal shapes, then the stage's two missions.
    int filled = 0;
    int logged = 0;
    // Fills the three slots in the order of the calls. A fourth goal is dropped, and the counter
    // keeps the log to a single line however many are left over.
    auto fill = [&](int kind) {
        if (filled < 3) {
            _nMissionKind[static_cast<std::size_t>(filled)] = kind;
            _nLastMission = filled++;
        } else if (!logged++) {
            log("퀘스트 미션은 2개이상 만들 수 없음 (questMissionInit)");
        }
    };
    if (level.m_sTargetScore > 0)
        fill(QMISSION_SCORE);
    if (level.shapeCount() > 0)
        fill(QMISSION_SHAPE);
    for (const stQuestMission& mission : level.m_Mission)
        if (mission.exists())
            fill(mission.m_nKind);
    // A stage without goals gets no panel and no backing, and its counters are left untouched.
    if (filled == 0)
        return;
    const bool hasScore = _nMissionKind[0] == QMISSION_SCORE;
    // The layout picks positions and backing: 0 for a single goal, 1 for the score with one other,
    // 2 for two goals without the score, 3 for three goals. Looking at slot 0 is enough, because
    // the score is filled first.
    _nPanelLayout = filled == 1 ? 0 : filled == 2 ? (hasScore ? 1 : 2) : 3;
    int placed = 0;
    int missionIndex = 0;
    for (int i = 0; i < filled; ++i) {
        const int kind = _nMissionKind[static_cast<std::size_t>(i)];
        log("퀘스트미션[%d] 타입 : %d", i, kind);
        const bool plain = kind == QMISSION_SCORE || kind == QMISSION_SHAPE;
        // Score and shape panels get -1, as they belong to the level itself; the stage's missions
        // are numbered from 0 in slot order.
        QuestMissionLayer* panel = QuestMissionLayer::create(kind, &level, plain ? -1 : missionIndex++, _nPanelLayout);
        if (!panel)
            continue;
        if (kind == QMISSION_SCORE) {
            panel->setPosition(_nPanelLayout == 0 ? Vec2(90, 80) : Vec2(90, 85));
        } else {
            static const float kY[4] = {60, 51, 60, 51};
            // With two or more goals beside each other the columns are 115 apart: the first at 90,
            // the second at 205. Counting placed panels instead of slots leaves out the score,
            // which has its own spot above, and leaves no gap for a panel that failed.
            const float x = _nPanelLayout < 2 ? 145 : 90 + 115.0f * static_cast<float>(placed);
            panel->setPosition(Vec2(x, kY[_nPanelLayout]));
            ++placed;
        }
        _pScorePanel->addChild(panel, 1, kTagPanel + i);
    }
    static const char* const kBacks[4] = {"puzzle_ui_score_quest_type1.png", "puzzle_ui_score_quest_type2-1.png",
                                          "puzzle_ui_score_quest_type2-2.png", "puzzle_ui_score_quest_type3.png"};
    Sprite* back = frameOrFile(kBacks[_nPanelLayout]);
    back->setAnchorPoint(Vec2(0, 0));
    // The backing lies at z-order 0 and the panels at 1, so it stays behind them although it is
    // added last.
    _pScorePanel->addChild(back, 0, kTagPanelBack);
    // A resumed stage keeps its elapsed time and mission counts; clearing them would throw away
    // the progress just loaded.
    if (!resume) {
        level.m_fElapsed = 0;
        for (stQuestMission& mission : level.m_Mission) {
            mission.m_sCurrent = 0;
            mission.m_sReleased = 0;
        }
    }
}

void PuzzleLayer_Quest::onExit()
{
    PlayScreenBase::onExit();
    EventDispatcher::sharedInstance()->unregisterObserver(EVENT_QUEST_SHOP, this, &PuzzleLayer_Quest::showItemShop);
}

void PuzzleLayer_Quest::showItemShop(Ref*)
{
    // The screen is entered again when the shop leaves; it must not set the stage up anew then.
    _pPuzzleBody->m_nReturnMode = 1;
    if (!PlayExits::openItemShop(*this, kQuestShopZOrder))
        _pPuzzleBody->m_nReturnMode = 0;
}

// --- the pump ----------------------------------------------------------------------------------------------------

bool PuzzleLayer_Quest::MsgLoop(tagLogicMsg& msg)
{
    // Any busy reason refuses the message, and so does a screen that is no longer the published
    // one. Past the gate, the end of a stage is tried before the board.
    if (_bBusy || g_Data._pPuzzleLayerQuest != this)
        return false;
    return handleEndMessage(msg) || handleBoardMessage(msg);
}

void PuzzleLayer_Quest::PuzzleLoop(float dt)
{
    // The rules advance only when no message is waiting, so the body does not run ahead of what
    // the screen has still to show.
    KPuzzleBody_Quest& body = *_pPuzzleBody;
    if (_bBusy || !body.m_pLevelData || !body.m_bPlaying)
        return;
    // While the continue offer is open the clock holds: the seconds a player thinks over it are not taken off the
    // seconds bought.
    if (g_MsgManager.IsEmpty() && body.m_sResultState != PZRESULT_CONTINUE)
        body.GD__ACT_Match(dt);
    // A stage without a move limit is refreshed on every tick that passes the gate, even when the
    // rules step above was skipped.
    if (isTimeStage())
        updateSpirit();
}

// Each reason has its own bit, so lifting one leaves the others in force: with a popup and spirits
// both holding the gate, the end of the spirits keeps it shut until the popup closes. A reason
// other than popup or notice counts as spirits.
void PuzzleLayer_Quest::setPause(unsigned char reason, bool paused)
{
    // The bar's quit question holds the gate under its own reason.
    const std::uint8_t bit = reason == PLAY_PAUSE_POPUP    ? kBusyPopup
                             : reason == PLAY_PAUSE_NOTICE ? kBusyNotice
                                                           : kBusySpirit;
    _bBusy = static_cast<std::uint8_t>(paused ? (_bBusy | bit) : (_bBusy & ~bit));
}

// The argument is a mask, so several reasons can be lifted in one call.
void PuzzleLayer_Quest::openBusy(std::uint8_t reasons)
{
    _bBusy = static_cast<std::uint8_t>(_bBusy & ~reasons);
}

bool PuzzleLayer_Quest::isTimeStage() const
{
    // False without a level, so callers may ask before a stage is set up.
    return _pPuzzleBody->m_pLevelData && !_pPuzzleBody->m_pLevelData->isMoveLimited();
}

// --- touches -----------------------------------------------------------------------------------------------------

void PuzzleLayer_Quest::onTouchesBegan(const std::vector<Touch*>& touches)
{
    if (touches.empty())
        return;
    const Vec2 at = touches.front()->getLocationInView();
    log("location (%d,%d)", static_cast<int>(at.x), static_cast<int>(at.y));
    PlayScreenBase::onTouchesBegan(touches);
}

// --- saving --------------------------------------------------------------------------------------------------------

void PuzzleLayer_Quest::beforeKeepingGame()
{
    // Stores the current goal shape in the level data before a save, which is where resumeStage
    // looks for it. Stages without goal shapes are left alone.
    KQuestLevelData* level = _pPuzzleBody->m_pLevelData;
    if (!level || level->shapeCount() == 0)
        return;
    // With every goal shape matched the id is 0, which the matcher takes as "none left" on resuming; the last
    // shape's id would have it asked for again.
    const KRunePuzzleShape_Abstract* current = _pPuzzleBody->GetShapeMatcher().current();
    level->m_sFirstShapeId = static_cast<std::int16_t>(current ? current->getID() : 0);
}

// --- help ------------------------------------------------------------------------------------------------------------

void PuzzleLayer_Quest::popupHelp()
{
    // Help opens only when nothing else holds the gate and the body is not locked, so it cannot
    // cover a running animation or the continue offer.
    if (_bBusy || (_pPuzzleBody->m_nFlags & PZBODY_LOCKED))
        return;
    // Raised before the pages open, it stops the rules and the clock while the player reads;
    // helpPagesClosed has to be called to lift it.
    _bBusy = static_cast<std::uint8_t>(_bBusy | kBusyHelp);
    if (_pMenuOnGame)
        _pMenuOnGame->popupHelp();
}

void PuzzleLayer_Quest::helpPagesClosed()
{
    // Lifts the help bit alone, so a pause that began for another reason while the pages were open
    // stays in force.
    openBusy(kBusyHelp);
}
