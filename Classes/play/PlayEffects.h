#pragma once

#include "Classes/play/BoardGeometry.h"
#include "Classes/rules/PuzzleBodyTypes.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace engine {
class RenderTexture;
class Sprite;
} // namespace engine

class MenuLayerOnGameBase;
class PlayBody;

/// The decorations of a play board: big picture texts, stacked effect texts, mana numbers with sparkles, spirits
/// that fly from a gathered stone to the move counter, the red low-moves pulse and the green poison flash, and
/// the ice-storm snow. None of them writes a wait of the rule body; the spirit flight only tells the screen when
/// a spirit sets off (the screen's pause ends) and when it lands.
class PlayEffects : public engine::Node
{
public:
    struct Parts
    {
        engine::Node* screen = nullptr;
        engine::Node* effectNode = nullptr;
        engine::Node* batch = nullptr;
        engine::Sprite* warningBox = nullptr;
        /// Where big picture texts settle (the page's centre line).
        engine::Vec2 textCentre{175, 297.5f};
    };
    struct SpiritHooks
    {
        std::function<void()> setOff;
        std::function<void()> landed;
        std::function<engine::Vec2()> target;
    };

    static PlayEffects* create(const Parts& parts, BoardGeometry geometry);
    using engine::Node::init;
    bool init(const Parts& parts, BoardGeometry geometry);

    /// A big picture text: dropping in (e = 1) or growing at the page's centre, then fading out.
    void showBmpText(const std::string& frame, float a, float b, float c, float d, int e);
    /// An effect text at a board position, stacked under those of the same moment.
    void showText(const std::string& text, int colour, float x, float y);
    /// The mana gained by a colour, rising from a board position with five sparkles.
    void manaIncome(int amount, int colour, float x, float y);
    void showStarAni(int colour, float drift, float x, float y, float delay);
    /// What one crashed colour of a step shows at its board position (column, row): its mana, the tuple text of
    /// two lines or more and the combo text of a second step or later, each with its sound.
    void showCrashColour(int colour, engine::Vec2 at, int lines, int combo, float mana);
    /// The arrows of a hint's one or two swaps (tags 10000 and 10001 on the effect node); false when the hint
    /// holds no swap.
    bool showHintArrows(const stHintArray& hint);

    /// n spirits of the cell's colour from around cell (x, y), in the layouts of 1 to 7 and a column above.
    void gatherSpirit(int n, int x, int y, int colour, const SpiritHooks& hooks);
    /// The bonus text "+n" by the move counter.
    void showTextSpirit(int amount);

    /// The red pulse of the last moves: on when `warn`, off otherwise. Returns whether it shows.
    void warningPulse(bool warn);
    bool isWarning() const { return _bWarning; }
    /// One green flash; nothing while the red pulse shows unless `always`.
    void warningPoisonInstant(bool always, std::function<void()> after);

    /// The praise of a move's mana ("good", "excellent", "amazing"), with its sound when `withSound`.
    void showMoveResult(int mana, bool withSound);
    /// A lost life: the sprite shows, and after `delay` breaks with its sound and hides.
    static void lifeCrash(engine::Sprite& life, float delay);
    /// The bar's four item slots as the body holds them, and the icons of its timed effects on the score panel.
    static void updateItemAndEffect(MenuLayerOnGameBase* bar, engine::Node& panel, PlayBody& body);

    /// The page turn to the next level: `page` is drawn into a new render texture on `screen` (z 1, kept in
    /// `texture`, the one before removed), which curls away on a 15 by 15 grid in 0.5 s; then `ended` runs.
    static void turnPage(engine::Node& screen, engine::Sprite& page, engine::RefPtr<engine::RenderTexture>& texture,
                         std::function<void()> ended);
    /// The turned page's texture drops its grid and hides.
    static void endPageTurn(engine::RenderTexture* texture);

    void makeSnowParticle();
    void makeSnowParticleRepeatForever();

    static constexpr int kTagBmpText = 200;
    static constexpr int kTagSnowBurst = 604;
    static constexpr int kTagSnowSteady = 605;
    static constexpr int kTagSpiritText = 771;
    static constexpr int kTagSpiritPlus = 772;
    static constexpr int kTagWarning = 9999;
    static constexpr int kTagSparkle = 11103;
    static constexpr int kTagHintArrow = 10000;
    static constexpr int kTagHintArrow2 = 10001;
    static constexpr int kTagEffectIcon = 400;

private:
    /// The fonts and the particle picture of the effects, loaded once with the screen.
    void preloadPictures();
    void endShowText(engine::Node* label);
    // The ends of a mana number, a sparkle and a hint arrow: each goes from its parent.
    void endManaIncome(engine::Node* label);
    void endStarAni(engine::Node* star);
    void endShowHint(engine::Node* arrow);
    /// The green flash is over: the box is white again and hidden.
    static void warningSpiritInstantEnd(engine::Node& box);
    void makeSpiritAni(engine::Vec2 position, int colour, float b, float s, const SpiritHooks& hooks);

    Parts m_parts;
    BoardGeometry m_geometry;
    engine::RefPtr<engine::Texture2D> m_particleTexture;
    int _nTextCount = 0;
    bool _bWarning = false;
};
