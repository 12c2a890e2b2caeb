#pragma once

#include "Classes/data/PuzzleLoopDelegate.h"
#include "Classes/play/BoardGeometry.h"
#include "Classes/play/BoardInput.h"
#include "Classes/play/BoardView.h"
#include "Classes/play/PlayBody.h"
#include "Classes/play/PlayEffects.h"
#include "Classes/play/PlayScreenLink.h"
#include "Classes/ui/LayerMessageDelegate.h"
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
class MenuLayerOnGameBase;
struct stPuzzleBody;

/// What the classic and the quest play screens have alike: the page with its number, the board view over the
/// screen's rule body, the effects, the touches, the life sprites, the move label and the warning box, and the
/// way a screen becomes the one the message pump and the popups reach. Each screen adds its own score panel,
/// bar and the answers to its body's messages.
class PlayScreenBase : public engine::Layer,
                       public PuzzleLoopDelegate,
                       public LayerMessageDelegate,
                       public PlayScreenLink
{
public:
    engine::Layer* screenLayer() override { return this; }
    int startKind() const override { return _nStartKind; }
    bool isItemInUse() const override { return _bItemMessage != 0; }
    bool isBodyLocked() const override { return m_link->has(PZBODY_LOCKED); }

    /// The chance popup opens over the paused screen, unless the board is locked or an item use (which owns the
    /// free-use flag the popup would set) is under way.
    void chancePopup() override;
    /// The popup has closed; a purchase (`result` 0, `spent`) has cost one chance.
    void chanceEnd(int result, bool spent) override;
    /// The hint's arrows over a free board, once.
    void showHint() override;
    /// The screen is entered again when the shop leaves; it must not set the game up anew then.
    void openItemShop() override;
    /// No game is left to resume, and the main menu opens with `subLayerType`'s view.
    void leaveForMainMenu(int subLayerType) override;
    /// The item in `index` (a slot, or the item itself on the chance popup's free use) is used and saved.
    void doUseItem(int index);
    /// Writes the game in progress; a new game's body is idle first. Only saved play (play type 1, no tutorial)
    /// is written: with a life left it is stored with the stage tables and marked for resuming; with none no
    /// game is left to resume.
    void SaveGame(bool newGame);
    /// The low-moves pulse and its heartbeat, as the moves left stand.
    virtual void warningSpirit();

    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<engine::Touch*>& touches) override;

    BoardView* boardView() const { return m_board; }
    PlayEffects* effects() const { return m_effects; }

    // Read by the bar and the popups.
    int _nStartKind = 0;
    std::uint8_t _bItemMessage = 0;
    ChanceLayer* _pChanceLayer = nullptr;

protected:
    explicit PlayScreenBase(BoardGeometry geometry);
    ~PlayScreenBase() override;

    /// Puts a screen made with `new` into a new scene, after its `init`, as the live one of its kind; the start
    /// kind is stored. What the screen before left queued is not this game's: the queue starts empty. When
    /// `init` fails the screen is deleted and the scene left empty.
    static engine::Scene* sceneWith(PlayScreenBase* layer, int kind);
    /// The `init` both screens share, over the rule body `link` reaches: the page (`pageFont`, with the quest
    /// stones or not), the screen's score panel, the lives at `livesZ`, the screen's bar, and the board batch
    /// over all of them.
    bool initScreen(std::unique_ptr<PlayBody> link, const char* pageFont, bool questStones, int livesZ);
    virtual void buildScorePanel() = 0;
    virtual void buildBar() = 0;
    /// The entering of a screen that a covering one (the shop) leaves again: it is made live as it stands, and
    /// true comes back. False when the game is to be set up.
    bool enterAgain();
    /// The end of entering: the layer's own, and the screen is the one the bar and the popups reach.
    void enterLive();
    /// A play scene that replaced this one has entered first and posted its first message already: the queue is
    /// emptied only when no other play screen has taken over.
    void onExit() override;
    /// Makes this screen the one g_Data's pump and popups reach (`live`), or forgets it when it is that one.
    virtual void publish(bool live) = 0;
    /// Whether this screen is the one of its kind that g_Data reaches.
    virtual bool isPublished() const = 0;
    /// `publish` over the three g_Data places of a screen kind: the screen, its pump delegate, its toast delegate.
    template <class Screen>
    static void publishIn(Screen* self, bool live, Screen*& screen, PuzzleLoopDelegate*& loop,
                          LayerMessageDelegate*& message)
    {
        if (live) {
            screen = self;
            loop = self;
            message = self;
        } else if (screen == self) {
            screen = nullptr;
            loop = nullptr;
            message = nullptr;
        }
    }

    /// The background, the page with its number label (`pageFont`), the board batch, the effect node and the
    /// warning box, then the board view, the effects and the input over `m_link`.
    void buildPage(const char* pageFont, bool questStones);
    /// The six life sprites in the batch, at `z`.
    void buildLives(int z);

    /// The bar the screen made, on top of the screen's own children but the popups.
    void addBar(MenuLayerOnGameBase* bar);
    /// Fades in the bar's button of item slot `slot` and runs `then` when it is in.
    void barFadeSlot(int slot, std::function<void()> then);
    /// The items a stage starts with, while the screen is live: one item after another, each faded into its
    /// slot, until two are held, and a third in 3 cases of 10.
    void addInitialItem();
    /// Called before a game with a life left is written.
    virtual void beforeKeepingGame() {}
    /// Whether the game may be written now; a screen that has stored its end itself says no.
    virtual bool savesNow() const { return true; }
    /// No game is left to resume.
    void dropSavedGame();
    /// While the chance popup is open, `cover` is set: a screen may hide its board then.
    virtual void chanceCover(bool cover) { (void)cover; }
    /// The big picture text gives way and the banner of a used item runs; the item applies at its end.
    void openItemUse(int index);
    /// The toast that tells why the item can't be used now, for a refusal of `tryUseItem`; false for any other
    /// result.
    bool refuseItem(int result);
    /// The bar's items and the panel's effect icons, as the body holds them.
    void updateItemAndEffect();
    /// The end of play in a level: the low-moves pulse and the music stop, and a failure is heard.
    void stopPlay(bool failed);
    /// A bought continue: the game plays on from the moves or seconds it brought, and is saved.
    void playOnAfterContinue();
    /// Out of moves or time: the warning box goes, `picture` says so across the board, and the continue offer
    /// follows 1.5 s later.
    void offerContinueAfter(const char* picture);
    virtual void popUpContinue() = 0;

    /// A sprite of a frame in the loaded sheets, or else of the image file of that name.
    static engine::Sprite* frameOrFile(const std::string& name);

    /// The page shown plain, with the frame of the level it stands for.
    void showPage();
    void hideHintArrows();
    /// The life sprite of the body's lives count breaks after `delay`.
    void lifePointCrash(float delay);
    /// The life sprites up to the body's lives grow in one after another; the others hide once still.
    void updateLifePoint(bool unused);
    /// The moves or the clock drawn anew on the move label.
    virtual void updateSpirit() = 0;
    /// Where the bursts over the moves go, on the screen.
    virtual engine::Vec2 spiritBurstAt() const = 0;
    /// The burst over the moves and its flash, when a spirit lands or the panel comes in.
    void spiritGrowAni();
    void spiritGrowAni_Flash();
    /// A stone has become a spirit stone: its glow and border grow in and the rune gives a bounce.
    void makeSpiritCell(const tagLogicMsg& msg);
    /// A spirit has landed: the moves it brought are told once, and the move label counts up by one towards them.
    void countLandedMove(int moves);
    /// The bursts, the moves drawn anew and the move label growing in, as a reveal brings the panel.
    void showSpirit();
    /// Takes away the snow an ice storm laid on the panel and around the board.
    void removeBoardSnow();
    /// The snow on the panel and around the board while the body holds an ice storm; none without one.
    void updateBoardSnow();
    /// What every reveal of a board begins with: the play music, the snow as the body stands, the moves and
    /// the lives grown in, the items, and the page shown plain.
    void revealOpening();
    /// The answers to a move's messages that are the same on both screens; false for any other message.
    bool handleSharedBoardMessage(const tagLogicMsg& msg);
    /// A swap begins: the moves it starts from are noted, the hint goes, and the board and the moves show it.
    void swapStarted();
    /// The score panel's numbers drawn anew.
    virtual void updateNumberData() = 0;
    static constexpr int kTagPanelSnow = 600;
    static constexpr std::array<int, 3> kTagSnowPictures{601, 602, 603};
    /// Ends the low-moves pulse, noting the moves it ended at.
    void stopWarning();
    void play(int wav);

    BoardGeometry m_geometry;
    std::unique_ptr<PlayBody> m_link;
    std::unique_ptr<BoardInput> m_input;
    BoardView* m_board = nullptr;
    PlayEffects* m_effects = nullptr;
    engine::Sprite* _pPage = nullptr;
    engine::Sprite* _pBackground = nullptr;
    engine::Node* _pBoardBatch = nullptr;
    engine::RefPtr<engine::RenderTexture> _pPageTurnTexture;
    engine::Sprite* _pScorePanel = nullptr;
    std::array<engine::Sprite*, 6> _pLifeSprite{};
    engine::LabelTTF* _pMoveLabel = nullptr;
    engine::Sprite* _pWarningBox = nullptr;
    engine::Node* _pEffectNode = nullptr;
    engine::LabelTTF* m_pageLabel = nullptr;
    MenuLayerOnGameBase* m_bar = nullptr;
    int _nShownMoves = 0;
    int _nMovesAtSwap = 0;
    int _nWarnedMoves = 0;
};
