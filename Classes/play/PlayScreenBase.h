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
    /// kind is stored. When `init` fails the screen is deleted, `layer` cleared and the scene left empty.
    static engine::Scene* sceneWith(PlayScreenBase*& layer, int kind);
    /// Makes this screen the one g_Data's pump and popups reach (`live`), or forgets it when it is that one.
    virtual void publish(bool live) = 0;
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

    /// Writes the game in progress: with `keep` the record `save` fills is stored with the stage tables and
    /// marked for resuming; without, no game is left to resume.
    void storeGame(bool keep, const std::function<void(stPuzzleBody&)>& save, int resultState);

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
    /// A spirit has landed: the moves it brought are told once, and the move label counts up by one towards them.
    void countLandedMove(int moves);
    /// The bursts, the moves drawn anew and the move label growing in, as a reveal brings the panel.
    void showSpirit();
    /// Takes away the snow an ice storm laid on the panel and around the board.
    void removeBoardSnow();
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
    int _nShownMoves = 0;
    int _nMovesAtSwap = 0;
    int _nWarnedMoves = 0;
};
