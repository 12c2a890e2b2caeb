#pragma once

#include "Classes/play/PlayScreenBase.h"
#include "Classes/rules/KPuzzleBody_Quest.h"
#include "Classes/rules/ePZMSG.h"

class MenuLayerOnGame_Quest;
class MissionInfoLayer;

/// The screen on which one quest stage is played.
///
/// It owns the quest rule body and shares the board view, the input and the effects with the classic screen,
/// at the quest board's lower position and with the question and poison stones on. What it holds of its own is
/// the gate on the message pump (`_bBusy`), the goal panels, the mission popup that starts play, and the
/// saved game of a stage.
class PuzzleLayer_Quest : public PlayScreenBase
{
public:
    /// Reasons for the gate. The set-up, a spirit's flight and the start of a stage are lifted by the play
    /// itself; the popups' reasons only by their own closing, so that no play event opens the gate behind them.
    static constexpr std::uint8_t kBusySetUp = 0x01;
    static constexpr std::uint8_t kBusyPopup = 0x02; ///< the chance popup or the quit question
    static constexpr std::uint8_t kBusyHelp = 0x04;
    static constexpr std::uint8_t kBusySpirit = 0x08;
    static constexpr std::uint8_t kBusyNotice = 0x10; ///< the notice that saves are failing
    static constexpr std::uint8_t kBusyPlay = kBusySetUp | kBusySpirit;

    static engine::Scene* scene(int kind);

    PuzzleLayer_Quest();
    ~PuzzleLayer_Quest() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The pump.
    bool MsgLoop(tagLogicMsg& msg) override;
    void PuzzleLoop(float dt) override;

    /// A touch's start is logged where it lands.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;

    // What the bar and the popups ask of the screen.
    bool isQuestScreen() const override { return true; }
    int tutorialKind() const override { return 0; }
    void setPause(unsigned char reason, bool paused) override;
    void chanceAddBonus(int mode, int amount) override;
    void chanceCover(bool cover) override;
    int tryUseItem(int index) override;
    void itemBannerEnded(int index) override;
    void bItemUsingRemove();
    void onLayerMessageEnded() override;
    void continueLevelFailed() override;
    void sendMissionComplete(int result) override;
    void doLevelCompleteBegin() override;
    /// The result popup's next stage: the page turns to it.
    void runPageTurn() override { runPageTurn(false); }
    void runPageTurn(bool unused);
    /// The retry's own part: the stage's counters, goals and board made anew, with three chances.
    void levelRetry() override;
    void endPrepareForGame() override;
    void helpPagesClosed() override;
    void ACT_scoreBoardMissionClear(bool justFilled) override;
    void popupHelp();
    void showItemShop(engine::Ref* object);

    // The end of a stage.
    void popUpContinue() override;
    void continueGameOver();
    void continueNextLevel();
    void sendGameOver();
    void onMissionComplete(int result);
    void set_Life(int n) override;
    /// The result popup's retry, after `set_Life`: the items go and a life is spent on the stage again.
    void restartGame(bool unused) override;

    // The panel: moves or clock, the goal panels, the bar and its stars.
    void updateNumberData() override;
    void updateSpirit() override;
    void warningSpirit() override;
    void questMissionShapeUpdate();
    void questMissionExpbar(float rate);
    void setClearGoalStarInit();
    void questMissionGoalStar(int stars);
    /// The match lamps lit for an item-drop gauge of `n`: none, the first, the first two, or all three.
    void updateMatchCountDisplay(int n);
    /// Stars lit by a bar rate: the thresholds of the stage's two- and three-star counts.
    int starsForRate(float rate) const;

    KPuzzleBody_Quest* body() const { return _pPuzzleBody.get(); }
    engine::LabelTTF* moveLabel() const { return _pMoveLabel; }
    engine::LabelTTF* levelLabel() const { return _pLevelLabel; }
    engine::Sprite* scorePanel() const { return _pScorePanel; }
    int panelLayout() const { return _nPanelLayout; }
    const std::array<int, 3>& missionKinds() const { return _nMissionKind; }
    std::uint8_t busy() const { return _bBusy; }
    engine::Sprite* expBar() const { return _pExpBar; }
    engine::Sprite* star(int i) const { return _pStar[static_cast<std::size_t>(i)]; }
    int shownStars() const { return _nShownStars; }
    engine::RenderTexture* pageTurnTexture() const { return _pPageTurnTexture.get(); }

    std::unique_ptr<KPuzzleBody_Quest> _pPuzzleBody;
    MenuLayerOnGame_Quest* _pMenuOnGame = nullptr;

    static constexpr int kTagPanel = 12000;
    static constexpr int kTagPanelBack = 13000;
    static constexpr int kTagSpiritDown = 7;

private:
    void publish(bool live) override;
    bool isPublished() const override;

    // Building.
    void buildScorePanel() override;
    void buildLabels();
    void buildBar() override;

    // Entering.
    void startNewStage(unsigned seed);
    /// Sets up the stage now chosen in `ReadyGameInfo` as a new one, as entering does.
    void enterStage(unsigned seed);
    void resumeStage();
    void attachGoalShapes();
    /// Writes the current goal shape's id into the stage, for the saved game.
    void beforeKeepingGame() override;
    bool savesNow() const override { return !m_clearStored; }
    void updatePrepareForGame();
    void questMissionInit(bool resume);
    void buildGoalPanels(KQuestLevelData& level, bool resume);

    // Messages of the board.
    bool handleBoardMessage(const tagLogicMsg& msg);
    void effectBegin();
    void effectContinue();
    void popup_MissionInfo();
    void onGameStart();
    void setGamePlaying();
    void gatherSpirit(const tagLogicMsg& msg);
    void endGatherSpirit();

    // The panel.
    void updateClock();
    engine::Vec2 spiritBurstAt() const override;
    void ACT_scoreBoard(bool in);
    /// Moves or whole seconds left.
    int unitsLeft() const;

    // The end of a stage.
    bool handleEndMessage(const tagLogicMsg& msg);
    const char* outOfLimitPicture() const;
    /// Stores the clear with what it earns and ends the saved game, in one flush.
    void storeClear();
    /// The bar's rate with this many moves or seconds of the countdown used.
    float countdownRate(int units) const;
    /// Moves or seconds the clear countdown turns into the bar from what is left now.
    int countdownUnits() const;
    /// The stars the countdown reaches from what is left now.
    int clearStars() const;
    void questClear_ACT();
    void questClear_ScheduleStart();
    void questClear_ACTNext(float dt);
    void scheduleClearTick(float interval);
    void updateLevelUp();
    void updateLevelFail();
    void updateGameOver();
    void endingPage();
    void showResult(float);
    void showResultFail(float);
    void showResultOver(float);
    void openResult(int kind, int stars);
    void endPageTurn();
    void placeTimeBack();

    void barTouches(bool on);
    void openBusy(std::uint8_t reasons);
    bool isTimeStage() const;

    engine::Sprite* _pExpBar = nullptr;
    std::array<engine::Sprite*, 3> _pMatchLamp{};
    engine::LabelTTF* _pLevelLabel = nullptr;
    engine::Sprite* _pTimeBack = nullptr;
    MissionInfoLayer* _pMissionInfoLayer = nullptr;
    std::array<engine::Sprite*, 3> _pStar{};
    /// The bar's full size, kept at creation; the bar is drawn as a part of it.
    engine::Size _ExpBarSize;
    engine::Sprite* _pSpiritDown = nullptr;
    std::uint8_t _bBusy = 0;
    int _nShownSeconds = -1;
    int _nShownStars = 0;
    float _fGoalRate = 0;
    /// Moves or seconds the clear countdown has turned into the bar so far; -1 while none runs.
    int m_clearUnits = -1;
    /// Moves or seconds the running countdown turns into the bar in all.
    int m_clearTotal = 0;
    float m_clearInterval = 0;
    /// The clear is stored: no later answer saves the stage as a game to resume.
    bool m_clearStored = false;
    int m_clearStars = 0;
    int _nPanelLayout = 0;
    std::array<int, 3> _nMissionKind{};
    int _nLastMission = -1;
};
