#pragma once

#include "Classes/play/PlayScreenBase.h"
#include "Classes/rules/KPuzzleBody_SinglePlay.h"
#include "Classes/rules/ePZMSG.h"
#include "Classes/ui/SubLayerType.h"

class MenuLayerOnGame;
class Tutorial_Ctr;

/// The screen on which a classic game (easy, normal, hard and the tutorial puzzles) is played.
///
/// It owns the classic rule body, turns touches into its controls and animates every message the body posts;
/// the message pump hands it the messages (`MsgLoop`) and the frame tick (`PuzzleLoop`). The board itself, its
/// animations and the handshake with the body are the `BoardView`'s; the decorations are the `PlayEffects`'.
/// This class coordinates them with the bar, the popups, the score panel and the saved game.
class PuzzleLayer : public PlayScreenBase
{
public:
    static engine::Scene* scene(int kind, int arg, SubLayerType returnType);

    PuzzleLayer();
    ~PuzzleLayer() override;

    bool init() override;
    void onEnter() override;
    virtual SubLayerType getReturnLayerType() const { return m_returnType; }
    virtual void setReturnLayerType(SubLayerType type) { m_returnType = type; }

    // The pump.
    bool MsgLoop(tagLogicMsg& msg) override;
    void PuzzleLoop(float dt) override;

    /// A touch's end also closes the chance popup, as its own close without a purchase does.
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    // What the bar, the popups and the tutorial ask of the screen.
    bool isQuestScreen() const override { return false; }
    int tutorialKind() const override { return _nTutorialKind; }
    /// Sets or lifts one reason of the pause; the body runs again when no reason is left.
    void setPause(unsigned char reason, bool paused) override;
    bool isPaused() const { return _bPause != 0; }
    void chanceAddBonus(int kind, int moves) override;
    int tryUseItem(int index) override;
    void itemBannerEnded(int index) override;
    void tutorialItemUsed() override;
    void onLayerMessageEnded() override;
    void popUpContinue() override;
    void continueGameOver();
    void continueLevelFailed() override;
    void sendMissionComplete(int result) override;
    void levelRetry() override;
    void runPageTurn() override;
    void doLevelCompleteBegin() override;
    void updateBoard();

    // Effects and the score panel.
    void updateNumberData() override;
    void updateSpirit() override;
    void changeLevelNumString(engine::LabelTTF* label);
    void ACT_scoreBoard(engine::Node* panel, bool in);

    KPuzzleBody_SinglePlay* body() const { return _pPuzzleBody.get(); }
    engine::Sprite* expBar() const { return _pExpBar; }

    // Read by the bar, the popups and the tutorial.
    int _nTutorialKind = 0;
    std::uint8_t _bPause = 0;
    std::unique_ptr<KPuzzleBody_SinglePlay> _pPuzzleBody;
    MenuLayerOnGame* _pMenuOnGame = nullptr;
    Tutorial_Ctr* _pTutorial = nullptr;
    int _bResumedOffer = 0;

private:
    void publish(bool live) override;
    bool isPublished() const override;

    // Building.
    void buildScorePanel() override;
    void buildBar() override;

    // Entering.
    void startNewGame(unsigned seed);
    void resumeGame(unsigned seed);
    void startTutorial(unsigned seed);
    void updatePrepareForGame();

    // Messages of the board (PuzzleLayer_Board.cpp).
    bool handleBoardMessage(const tagLogicMsg& msg);
    void onCrashColour(const BoardView::ColourCrash& crash);
    void updatePrepareForGame_effectBegin();
    void updatePrepareForGame_effectContinue();
    void onGameStart(const tagLogicMsg& msg);
    void onEndOfTurn(const tagLogicMsg& msg);
    void checkIceMilestones();
    void endPrepareForGame() override;
    void endContinueGame();
    void setGamePlaying(float);
    void gatherSpirit(const tagLogicMsg& msg);
    void endGatherSpirit();
    void PuzzleLoopGo();
    void barTouches(bool on);

    // The end of a level (PuzzleLayer_End.cpp).
    bool handleEndMessage(const tagLogicMsg& msg);
    void updateLevelUp();
    void updateLevelFail();
    void updateGameOver();
    void showResult(float);
    void showResultFail(float);
    void showResultOver(float);
    void openResult(int kind, int value);
    void saveRecord(int cleared, int levelDone);
    void endPageTurn();
    void sendModeEvent(const char* stem, int value);

    // The bar, the popups and the tutorial (PuzzleLayer_Links.cpp).
    void barHelpVisible(bool visible);
    void barShowDown(bool show);
    void closeChanceLayer();
    void openContinue();
    void openHintGame();
    void makeTutorial();
    void startTutorialPlay();

    bool inTutorial() const { return _nStartKind == 5; }
    engine::Vec2 moveLabelWorld() const;
    engine::Vec2 spiritBurstAt() const override;

    SubLayerType m_returnType = SUBLAYER_EASY;
    engine::Sprite* _pExpBar = nullptr;
    engine::Sprite* _pIceBar = nullptr;
    engine::Rect m_expRect;
    engine::Rect m_iceRect;
    engine::LabelTTF* _pStageLabel = nullptr;
    engine::LabelTTF* _pScoreLabel = nullptr;
    engine::Sprite* _pModeFont = nullptr;
};
