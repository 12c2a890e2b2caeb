// The six lessons, one step at a time: each loop runs the actions of a step once, when it is raised.
#include "Classes/data/KDataBase.h"
#include "Classes/play/MenuLayerOnGame.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/Tutorial_Ctr.h"
#include "Classes/play/Tutorial_Steps.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
// The swaps, the spirit cells and the step table name fixed cells, so they fit only the board they
// are used with; a changed seed needs them checked again.
constexpr unsigned kScoringSeed = 1335337326u;
constexpr unsigned kDoubleSeed = 1335340562u;
constexpr unsigned kDoubleSpiritSeed = 1335339498u;
constexpr unsigned kTripleSeed = 1335339111u;

struct Swap
{
    int x1, y1, x2, y2;
};
constexpr Swap kDoubleSwaps[] = {{1, 1, 0, 1}, {3, 5, 3, 4}, {4, 4, 3, 3}, {4, 1, 3, 1}, {1, 4, 2, 4}};
// The order counts here: cell (1, 3) is in the second entry and again in the last. In
// `kDoubleSwaps` no cell comes twice.
constexpr Swap kTripleSwaps[] = {{0, 2, 0, 3}, {1, 3, 2, 3}, {3, 0, 3, 1}, {4, 1, 3, 2}, {4, 3, 3, 4}, {1, 4, 1, 3}};
constexpr Swap kFirstTupleSwap = {1, 4, 1, 3};
} // namespace

// Lets a raised step through once. The loops keep ticking, so without clearing the flag the
// actions of a step would restart on every tick.
bool Tutorial_Ctr::takeStep()
{
    if (!m_bStepReady)
        return false;
    m_bStepReady = 0;
    setScreenTouches(false);
    // True also means that the screen exists, so the loops use `screen()` without a test after it.
    // Past the last step the loop just idles.
    return m_nStep < stepCount(m_nKind) && screen() != nullptr;
}

// The default for steps without a special scene. A cell of 65537 unpacks to column 1, row 1 and
// becomes a touch lesson; -1 gives a text whose hold comes from the step table.
void Tutorial_Ctr::plainStep()
{
    const int cell = expectedCell();
    if (cell >= 0) {
        touchLesson(cell % 65536, cell / 65536);
        return;
    }
    spriteInit();
    act_stepText(m_nStep, TutorialSteps::hold(m_nKind, m_nStep));
}

void Tutorial_Ctr::rebuildBoard(unsigned seed)
{
    screen()->body()->tutorialRegenerate_AllRune(seed);
}

void Tutorial_Ctr::buildTripleBoard()
{
    rebuildBoard(kTripleSeed);
    for (const Swap& s : kTripleSwaps)
        screen()->body()->tutorialRuneChange(s.x1, s.y1, s.x2, s.y2);
    // One update after the last swap shows the finished board instead of its stages.
    screen()->updateBoard();
}

// The positions stay until the next call, so steps between two calls inherit them: in the tuple
// lesson steps 10 to 12 keep what step 9 set, and step 14 goes back to the one-line layout.
void Tutorial_Ctr::placeTexts(bool lowered)
{
    // A title of two lines is 58 points tall: centred a little higher, with the step text a little lower, it
    // keeps the gap a one-line title leaves above the step text and its first line stays on the panel.
    m_titleLabel->setPosition(Vec2(160, lowered ? 234 : 240));
    m_stepLabel->setPosition(Vec2(25, lowered ? 200 : 220));
}

void Tutorial_Ctr::moveLoop(float)
{
    if (!takeStep())
        return;
    switch (m_nStep) {
    case 0:
        act_TutorialTitle();
        break;
    // Built like `touchLesson`, but with the dragging finger and its own help word.
    // `onTouchesMoved` waits for this same step number and cell (1, 1), so the three must change
    // together.
    case 5:
        spriteInit();
        m_pointLabel->setString(KLocalizedString("tutorial_Help_touchDrag"));
        fingerAtc(1, 1, 0, 0.3f, true);
        markerAt(cellPosition(1, 1));
        act_stepText(m_nStep, 0.3f);
        break;
    default:
        plainStep();
        break;
    }
}

void Tutorial_Ctr::matchLoop(float)
{
    if (!takeStep())
        return;
    KPuzzleBody_SinglePlay& body = *screen()->body();
    switch (m_nStep) {
    case 0:
        act_TutorialTitle();
        break;
    case 4:
        // The spirit stone this lesson's line left behind.
        spriteInit();
        m_pointLabel->setString(KLocalizedString("tutorial_Help_spiritStone"));
        markerAt(cellPosition(3, 1));
        act_stepText(m_nStep, 0.3f);
        break;
    case 5:
        spriteInit();
        rebuildBoard(kScoringSeed);
        titleWith("tutorial_scoring_head");
        act_stepText(m_nStep, 0.3f);
        break;
    case 9:
        titleWith("tutorial_matchSpirit_head");
        rebuildBoard(kScoringSeed);
        // Comes after the rebuild because the spirit belongs to the new board.
        body.tutorialMakeSpirit(2, 1);
        act_stepText(m_nStep, 0.3f);
        break;
    default:
        plainStep();
        break;
    }
}

void Tutorial_Ctr::tupleLoop(float)
{
    if (!takeStep())
        return;
    KPuzzleBody_SinglePlay& body = *screen()->body();
    switch (m_nStep) {
    case 0:
        // The change is made in the rule body; `updateBoard` then brings the screen in line before
        // the title opens.
        body.tutorialRuneChange(kFirstTupleSwap.x1, kFirstTupleSwap.y1, kFirstTupleSwap.x2, kFirstTupleSwap.y2);
        screen()->updateBoard();
        act_TutorialTitle();
        break;
    case 1:
        spriteInit();
        titleWith("tutorial_double_head");
        act_stepText(m_nStep, 0.3f);
        break;
    case 5:
        spriteInit();
        rebuildBoard(kDoubleSeed);
        for (const Swap& s : kDoubleSwaps)
            body.tutorialRuneChange(s.x1, s.y1, s.x2, s.y2);
        screen()->updateBoard();
        act_stepText(m_nStep, 0.3f);
        break;
    case 9:
        // The third title part adds a second line, so this step also needs the lowered text
        // layout.
        titleWith("tutorial_double_head", "tutorial_matchSpirit_head");
        rebuildBoard(kDoubleSpiritSeed);
        body.tutorialRuneChange(kFirstTupleSwap.x1, kFirstTupleSwap.y1, kFirstTupleSwap.x2, kFirstTupleSwap.y2);
        screen()->updateBoard();
        body.tutorialMakeSpirit(2, 3);
        m_stepLabel->setVisible(false);
        m_stepLabel->setOpacity(0);
        placeTexts(true);
        act_stepText(m_nStep, 0.3f);
        break;
    case 13:
        spriteInit();
        titleWith("tutorial_double_head", "tutorial_scoring_head");
        placeTexts(true);
        act_stepText(m_nStep, 0.3f);
        break;
    case 14:
        spriteInit();
        titleWith("tutorial_triple_head");
        // Steps 14 and 18 both build the triple board from its seed, so the second round does not
        // depend on what the first left behind.
        buildTripleBoard();
        placeTexts(false);
        act_stepText(m_nStep, 0.3f);
        break;
    case 18:
        titleWith("tutorial_triple_head", "tutorial_matchSpirit_head");
        buildTripleBoard();
        body.tutorialMakeSpirit(1, 1);
        placeTexts(true);
        m_stepLabel->setVisible(false);
        m_stepLabel->setOpacity(0);
        act_stepText(m_nStep, 0.3f);
        break;
    case 22:
        spriteInit();
        titleWith("tutorial_triple_head", "tutorial_scoring_head");
        placeTexts(true);
        act_stepText(m_nStep, 0.3f);
        break;
    default:
        plainStep();
        break;
    }
}

void Tutorial_Ctr::comboLoop(float)
{
    if (!takeStep())
        return;
    // After its title this lesson has no special scene, so the step table alone drives it.
    if (m_nStep == 0)
        act_TutorialTitle();
    else
        plainStep();
}

void Tutorial_Ctr::itemLoop(float)
{
    if (!takeStep())
        return;
    PuzzleLayer& puzzle = *screen();
    if (puzzle._pMenuOnGame)
        puzzle._pMenuOnGame->setTutorialButtonsOFF(3);
    switch (m_nStep) {
    case 0:
        // The four spirits are made once, before the title, and are there for the steps that
        // follow.
        for (const auto& [x, y] : {std::pair{1, 1}, {3, 3}, {4, 2}, {0, 3}})
            puzzle.body()->tutorialMakeSpirit(x, y);
        act_TutorialTitle();
        break;
    case 1:
        spriteInit();
        if (puzzle._pMenuOnGame)
            puzzle._pMenuOnGame->setTutorialButtonsOFF(0);
        m_pointLabel->setString(KLocalizedString("tutorial_Help_touch"));
        // The marker points at a fixed place in the layer, not at a cell. The lesson goes on from
        // here through `itemUsed`, as board touches are ignored for this kind.
        markerAt(Vec2(103, 30));
        act_stepText(m_nStep, 0.3f);
        break;
    default:
        plainStep();
        break;
    }
}

// One pass is enough: after the title chain the pointers are enabled, and `callUIbutton` changes
// title and text without advancing the step.
void Tutorial_Ctr::interfaceLoop(float)
{
    if (!takeStep())
        return;
    PuzzleLayer& puzzle = *screen();
    if (puzzle._pMenuOnGame) {
        puzzle._pMenuOnGame->setTouchEnabled(false);
        puzzle._pMenuOnGame->setTutorialButtonsOFF(3);
    }
    act_TutorialTitle();
}
