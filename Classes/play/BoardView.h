#pragma once

#include "Classes/data/tagLogicMsg.h"
#include "Classes/play/BoardGeometry.h"
#include "Classes/play/PlayBody.h"
#include "Classes/play/PlayEffects.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

#include <array>
#include <functional>
#include <vector>

namespace engine {
class Action;
class Sprite;
} // namespace engine

/// The board of a play screen: the 35 rune sprites with their dark copies on the page, the cursor, the markers,
/// and every animation of a move (swap, match, crash, fall, reveal, the fades of a level's end). It keeps the
/// handshake with the rule body: when the last animation of a phase ends it writes that phase's wait.
///
/// Both play screens use it; the quest screen turns on its stones (question stones, poison overlays) and its
/// lower board. The screen adds the view to itself (it draws nothing) and hands it the page and the batch.
class BoardView : public engine::Node
{
public:
    /// What one crashed colour of a step reports, for the texts and mana numbers of the screen.
    struct ColourCrash
    {
        int colour = 0;
        engine::Vec2 centroid{0, 0}; ///< board position (column, row), fractional
        int lines = 0;
        int combo = 0;
        float mana = 0;
    };

    static BoardView* create(PlayBody& body, BoardGeometry geometry, bool questStones);
    using engine::Node::init;
    bool init(PlayBody& body, BoardGeometry geometry, bool questStones);
    ~BoardView() override;

    /// Makes the rune sprites in the batch, the dark copies on the page and the cursor; markers go on `markLayer`.
    void build(engine::Node& page, engine::Node& batch, engine::Node& markLayer);

    /// Answers the rules messages that only move the board and sound alike on both screens: selection, steps,
    /// crash end, drops and falls, and the ones no screen shows. False for every other message.
    bool animateMessage(const tagLogicMsg& msg);

    // Called by the screens at the points their messages name.
    void updateBoard();
    void updateCell(int x, int y);
    void selectRune();
    void deselectRune();
    void changeStart();
    void changeEnd();
    void updateMatchEffect();
    /// Bursts, shards, and one report a colour that crashed at least four cells.
    void updateBoard_CrashStart(const std::function<void(const ColourCrash&)>& report);
    void updateBoard_CrashEnd();
    void dropStart() { _nFallCount = 0; }
    void fall(const tagLogicMsg& msg);
    void updateBoard_DropEnd();
    /// A timed stand-in for the swap of a paint or crash item: the swap wait ends 1 s later.
    void startItemChange();

    /// The two reveals: every cell fades in on its own shuffled delay; `done` runs when the last has ended.
    void beginReveal(std::function<void()> done);
    void resumeReveal(std::function<void()> done);
    /// The fades of a level's end: a clear (runes out on the 0.92 delays from `base` seconds) or a failure.
    void clearFade(float base);
    void failFade();
    /// Every dark copy transparent; the page is ready for a reveal.
    void hideGreys();
    /// Covers the board with its dark copies (question stones show nothing) or uncovers it.
    void cover(bool covered);

    // Markers of the items.
    void drawMoveSelect2(int x, int y);
    void drawPaintPath();
    void drawCrashPoint();
    void clearMarks();

    /// A gathered spirit stone (p1, p2) loses its glow and sends `msg.sub` spirits through `effects`, each heard
    /// setting out. False when the cell is off the board.
    bool sendSpirits(const tagLogicMsg& msg, PlayEffects& effects, const PlayEffects::SpiritHooks& hooks);

    // Spirit glow of a cell, as its turns count down.
    void updateBoard_WithSpirit(int x, int y);
    static void removeGlow(engine::Node& rune);

    engine::Sprite* rune(int x, int y) const
    {
        return _pRuneSprite[static_cast<std::size_t>(BoardGeometry::index(x, y))];
    }
    engine::Sprite* grey(int x, int y) const
    {
        return _pGreySprite[static_cast<std::size_t>(BoardGeometry::index(x, y))];
    }
    engine::Sprite* cursor() const { return _pCursor; }
    int selectedX() const { return _nSelX; }
    int selectedY() const { return _nSelY; }
    const BoardGeometry& geometry() const { return m_geometry; }
    int changeCount() const { return _nChangeCount; }
    int crashCount() const { return _nCrashCount; }
    int fallCount() const { return _nFallCount; }
    int revealCount() const { return _nRevealCount; }

    /// Shuffled reveal delays: v[n] = the sum of ratio^k for k < n, in an order drawn from rand().
    static std::array<float, BoardGeometry::kCells> shuffledDelays(float ratio);
    /// Seconds a rune takes to fall n rows.
    static float fallTime(int rows);

    // Completion callbacks of the animations.
    void endChange();
    void endCrash(engine::Node* shard);
    void endFall();
    void endActionFire(engine::Node* rune);

    static constexpr int kTagGlow = 1;
    static constexpr int kTagBorder = 2;
    static constexpr int kTagItemOverlay = 3;
    static constexpr int kTagPoison = 4;
    static constexpr int kTagShard = 11102;

private:
    std::string imageOf(const KPuzzleCell& cell) const;
    std::string defaultImage(int colour) const;
    void setImage(engine::Sprite& sprite, const std::string& name);
    // The image choosers of a colour: the rune (or a question stone on the quest board), its ice, its dark copy
    // on the page, and its first burst frame shown while a match shakes. A colour outside 0-4 leaves the image as it
    // was, but on the quest board the rune chooser shows a question stone for it.
    void updateCellImageDefault(int colour, engine::Sprite& sprite);
    /// A question stone of the quest board: it never shows its colour.
    bool isQuestionStone(const KPuzzleCell* cell) const;
    /// The rune image without ice, but a question stone's on the quest board.
    void updateCellImagePlain(const KPuzzleCell* cell, engine::Sprite& sprite);
    void updateCellImageIce(int colour, engine::Sprite& sprite);
    void updateCellImageGrey(int colour, engine::Sprite& sprite);
    void updateCellImageCrash(int colour, engine::Sprite& sprite);
    void stopWobble();
    void vibrateRune(engine::Sprite& rune, int colour, int times);
    void crashRune(int colour, int x, int y);
    void updateBoard_WithPoison(int x, int y);
    void addMark(int x, int y, bool small, const engine::Color3B* tint);
    void endReveal();
    /// Puts every rune back on its cell, opaque, with its dark copy ready, and hands both to `fade`.
    void endingFade(const std::function<void(engine::Sprite& rune, engine::Sprite& dark, int index)>& fade);

    PlayBody* m_body = nullptr;
    BoardGeometry m_geometry;
    bool m_questStones = false;
    engine::Node* m_batch = nullptr;
    engine::Node* m_page = nullptr;
    engine::Node* m_markLayer = nullptr;
    engine::Sprite* _pCursor = nullptr;
    std::array<engine::Sprite*, BoardGeometry::kCells> _pRuneSprite{};
    std::array<engine::Sprite*, BoardGeometry::kCells> _pGreySprite{};
    std::array<std::vector<engine::Sprite*>, BoardGeometry::kColumns> _pFreeSprite;
    std::array<std::array<engine::Sprite*, BoardGeometry::kRows>, BoardGeometry::kColumns> _pMarkSprite{};
    std::array<engine::RefPtr<engine::SpriteFrame>, 25> _pGlowFrame;
    engine::Sprite* _pWobble = nullptr;
    /// The cell the cursor stands on, -1 and -1 while none is selected.
    int _nSelX = -1;
    int _nSelY = -1;
    int _nChangeCount = 0;
    int _nCrashCount = 0;
    int _nFallCount = 0;
    int _nRevealCount = 0;
    std::function<void()> m_revealDone;
};
