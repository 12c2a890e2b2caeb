#pragma once

#include "Classes/data/PuzzleLoopDelegate.h"
#include "Classes/play/BoardInput.h"
#include "Classes/play/BoardView.h"
#include "Classes/play/PlayBody.h"
#include "Classes/play/PlayEffects.h"
#include "Classes/play/PlayScreenLink.h"
#include "Classes/rules/KPuzzleBody_SinglePlay.h"
#include "Classes/rules/ePZMSG.h"
#include "Classes/ui/LayerMessageDelegate.h"
#include "Classes/ui/SubLayerType.h"
#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class LabelTTF;
class RenderTexture;
class Scene;
class Sprite;
} // namespace engine

class ChanceLayer;
class MenuLayerOnGame;
class Tutorial_Ctr;

/// The screen on which a classic game (easy, normal, hard and the tutorial puzzles) is played.
///
/// It owns the classic rule body, turns touches into its controls and animates every message the body posts;
/// the message pump hands it the messages (`MsgLoop`) and the frame tick (`PuzzleLoop`). The board itself, its
/// animations and the handshake with the body are the `BoardView`'s; the decorations are the `PlayEffects`'.
/// This class coordinates them with the bar, the popups, the score panel and the saved game.
class PuzzleLayer : public engine::Layer, public PuzzleLoopDelegate, public LayerMessageDelegate, public PlayScreenLink
{
public:
    static engine::Scene* scene(int kind, int arg, SubLayerType returnType);

    PuzzleLayer();
    ~PuzzleLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual SubLayerType getReturnLayerType() const { return m_returnType; }
    virtual void setReturnLayerType(SubLayerType type) { m_returnType = type; }

    // The pump.
    bool MsgLoop(tagLogicMsg& msg) override;
    void PuzzleLoop(float dt) override;

    // Touches.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;

    // What the bar, the popups and the tutorial ask of the screen.
    engine::Layer* screenLayer() override { return this; }
    bool isQuestScreen() const override { return false; }
    int startKind() const override { return _nStartKind; }
    int tutorialKind() const override { return _nTutorialKind; }
    bool isBodyLocked() const override { return (_pPuzzleBody->m_nFlags & PZBODY_LOCKED) != 0; }
    bool isItemInUse() const override { return _bItemMessage != 0; }
    /// Sets or lifts one reason of the pause; the body runs again when no reason is left.
    void setPause(unsigned char reason, bool paused) override;
    bool isPaused() const { return _bPause != 0; }
    void chancePopup() override;
    void chanceEnd(int result, bool bought) override;
    void chanceAddBonus(int kind, int moves) override;
    void showHint() override;
    int tryUseItem(int index) override;
    void itemBannerEnded(int index) override;
    void tutorialItemUsed() override;
    void doUseItem(int index);
    void onLayerMessageEnded() override;
    void SaveGame(bool newGame);
    void popUpContinue();
    void continueGameOver();
    void continueLevelFailed() override;
    void sendMissionComplete(int result) override;
    void openItemShop() override;
    void leaveForMainMenu(int subLayerType) override;
    void levelRetry() override;
    void runPageTurn() override;
    void doLevelCompleteBegin() override;
    void updateBoard();

    // Effects and the score panel.
    void updateNumberData();
    void updateSpirit();
    void warningSpirit();
    void updateItemAndEffect();
    void updateLifePoint(bool unused);
    void updateBoardSnow();
    void changeLevelNumString(engine::LabelTTF* label);
    void ACT_scoreBoard(engine::Node* panel, bool in);
    void showSpirit();
    void spiritGrowAni();
    void spiritGrowAni_Flash();

    KPuzzleBody_SinglePlay* body() const { return _pPuzzleBody.get(); }
    BoardView* boardView() const { return m_board; }
    PlayEffects* effects() const { return m_effects; }
    engine::Sprite* expBar() const { return _pExpBar; }
    engine::Sprite* iceBar() const { return _pIceBar; }

    // Read by the bar, the popups and the tutorial.
    int _nStartKind = 0;
    int _nTutorialKind = 0;
    std::uint8_t _bItemMessage = 0;
    std::uint8_t _bPause = 0;
    std::unique_ptr<KPuzzleBody_SinglePlay> _pPuzzleBody;
    MenuLayerOnGame* _pMenuOnGame = nullptr;
    Tutorial_Ctr* _pTutorial = nullptr;
    ChanceLayer* _pChanceLayer = nullptr;
    int _bResumedOffer = 0;

private:
    // Building.
    void buildPage();
    void buildScorePanel();
    void buildLives();
    void buildBar();

    // Entering.
    void startNewGame(unsigned seed);
    void resumeGame(unsigned seed);
    void startTutorial(unsigned seed);
    void updatePrepareForGame();
    void showPage();

    // Messages of the board (PuzzleLayer_Board.cpp).
    bool handleBoardMessage(const tagLogicMsg& msg);
    void onCrashColour(const BoardView::ColourCrash& crash);
    void effectBegin();
    void effectContinue();
    void onGameStart(const tagLogicMsg& msg);
    void onEndOfTurn(const tagLogicMsg& msg);
    void onMoveResult(const tagLogicMsg& msg);
    void checkIceMilestones();
    void endPrepareForGame();
    void endContinueGame();
    void setGamePlaying(float);
    void addInitialItem();
    void gatherSpirit(const tagLogicMsg& msg);
    void makeSpiritCell(const tagLogicMsg& msg);
    void endGatherSpirit();
    void PuzzleLoopGo();
    void hideHintArrows();
    void barTouches(bool on);

    // The end of a level (PuzzleLayer_End.cpp).
    bool handleEndMessage(const tagLogicMsg& msg);
    void stopWarning();
    void updateLevelUp();
    void updateLevelFail();
    void updateGameOver();
    void lifePointCrash(float delay);
    void showResult(float);
    void showResultFail(float);
    void showResultOver(float);
    void openResult(int kind, int value);
    void saveRecord(int cleared, int levelDone);
    void endPageTurn();
    void sendModeEvent(const char* stem, int value);
    void dropSavedGame();

    // The bar, the popups and the tutorial (PuzzleLayer_Links.cpp).
    void barHelpVisible(bool visible);
    void barUpdateChance();
    void barShowDown(bool show);
    /// Fades in the slot's button and runs `then` when it is in.
    void barFadeSlot(int slot, std::function<void()> then);
    void openChanceLayer();
    void closeChanceLayer();
    void openItemUse(int index, int item, int effects);
    void openContinue();
    void openHintGame();
    void makeTutorial();
    void startTutorialPlay();
    void showToast(const std::string& text);

    bool inTutorial() const { return _nStartKind == 5; }
    void play(int wav);
    engine::Vec2 moveLabelWorld() const;
    void tryCell(engine::Vec2 view);

    SubLayerType m_returnType = SUBLAYER_EASY;
    std::unique_ptr<PlayBody> m_link;
    std::unique_ptr<BoardInput> m_input;
    BoardView* m_board = nullptr;
    PlayEffects* m_effects = nullptr;
    engine::Sprite* _pPage = nullptr;
    engine::Sprite* _pBackground = nullptr;
    engine::Node* _pBoardBatch = nullptr;
    engine::RefPtr<engine::RenderTexture> _pPageTurnTexture;
    engine::Sprite* _pExpBar = nullptr;
    engine::Sprite* _pIceBar = nullptr;
    engine::Rect m_expRect;
    engine::Rect m_iceRect;
    engine::Sprite* _pScorePanel = nullptr;
    std::array<engine::Sprite*, 6> _pLifeSprite{};
    engine::LabelTTF* _pMoveLabel = nullptr;
    engine::LabelTTF* _pStageLabel = nullptr;
    engine::LabelTTF* _pScoreLabel = nullptr;
    engine::Sprite* _pModeFont = nullptr;
    engine::Sprite* _pWarningBox = nullptr;
    engine::Node* _pEffectNode = nullptr;
    engine::LabelTTF* m_pageLabel = nullptr;
    int _nShownMoves = 0;
    int _nMovesAtSwap = 0;
    int _nWarnedMoves = 0;
};
