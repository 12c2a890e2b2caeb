// The controller's shared actions: titles, step texts, the finger, the arrows and the hint marker.
#include "Classes/data/KDataBase.h"
#include "Classes/play/BoardView.h"
#include "Classes/play/MenuLayerOnGame.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/Tutorial_Ctr.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace engine;

namespace {
// The order of the keys must follow `Kind`. A kind out of range takes the nearest end: -1 gives
// the swap title and 6 the interface title.
const char* kindTitleKey(int kind)
{
    static constexpr const char* kTitles[] = {"tutorial_swap_head",    "tutorial_match_head",
                                              "tutorial_tuple_head",   "tutorial_combo_head",
                                              "tutorial_itemUse_head", "tutorial_interface_head"};
    return kTitles[std::clamp(kind, 0, 5)];
}
} // namespace

// Starts the opening chain of a lesson: the title fades in for half a second,
// `act_TutorialTitleEnd` starts the text, and `act_stepTextEnd` then hands control to the player.
void Tutorial_Ctr::act_TutorialTitle()
{
    m_titleLabel->setString(KLocalizedString(kindTitleKey(m_nKind)));
    m_titleLabel->setVisible(true);
    m_backPanel->setVisible(true);
    m_backPanel->runAction(ScaleTo::create(0.2f, 1.0f, 1.0f));
    m_titleLabel->runAction(
        Sequence::create(FadeIn::create(0.5f), CallFunc::create(this, &Tutorial_Ctr::act_TutorialTitleEnd)));
}

// Changes the title within a running lesson, as "head: second" or with the third part in brackets
// on a second line. Unlike `act_TutorialTitle` it does not lead on to the step text, so the caller
// starts that itself.
void Tutorial_Ctr::titleWith(const std::string& second, const std::string& third)
{
    const std::string head = KLocalizedString(kindTitleKey(m_nKind));
    // `snprintf` cuts a longer title at 511 bytes and still ends it with a zero.
    char text[512];
    if (third.empty())
        std::snprintf(text, sizeof text, "%s: %s", head.c_str(), KLocalizedString(second).c_str());
    else
        std::snprintf(text, sizeof text, "%s: %s\n(%s)", head.c_str(), KLocalizedString(second).c_str(),
                      KLocalizedString(third).c_str());
    m_titleLabel->setString(text);
    m_titleLabel->setVisible(true);
    // Stopping the old actions also drops a pending `act_TutorialTitleEnd`, which would otherwise
    // start the step text a second time.
    m_titleLabel->stopAllActions();
    m_titleLabel->runAction(FadeIn::create(0.5f));
}

void Tutorial_Ctr::act_TutorialTitleEnd()
{
    // The other lessons go straight to their text; the move lesson first shows the finger and the
    // arrows on cell (2, 2).
    if (m_nKind != TUTORIAL_MOVE) {
        act_stepText(m_nStep, 0.3f);
        return;
    }
    auto* pulse = Sequence::create(ScaleTo::create(1.0f, 1.2f), ScaleTo::create(1.0f, 1.0f));
    m_arrows->runAction(RepeatForever::create(pulse));
    m_arrows->runAction(Sequence::create(DelayTime::create(3.5f),
                                         CallFunc::create([this] { moveSprite(m_arrows, packCell(2, 2)); }),
                                         FadeIn::create(0.5f)));
    fingerAtc(2, 2, 1.5f, 1.2f, false);
    // The text ends 0.5 + 0.3 + 4.0 = 4.8 seconds from now, just after the finger, which needs 4.6
    // seconds, so the buttons appear when the show is over.
    act_stepText(m_nStep, 4.0f);
}

// Shows the text and calls `act_stepTextEnd` after 0.8 seconds plus `hold`; a hold of 0.3 makes
// 1.1 seconds. The interface lesson uses one fixed key instead of the step table.
void Tutorial_Ctr::act_stepText(int step, float hold)
{
    const std::string key = m_nKind == TUTORIAL_INTERFACE ? "tutorial_interface_desc1" : stepTextKey(m_nKind, step);
    // Cancels the sequence of an earlier text, whose `act_stepTextEnd` would otherwise open the
    // buttons and touches too soon.
    m_stepLabel->stopAllActions();
    m_stepLabel->setString(KLocalizedString(key));
    m_stepLabel->setVisible(true);
    m_stepLabel->setOpacity(0);
    m_stepLabel->runAction(Sequence::create(DelayTime::create(0.5f), FadeIn::create(0.3f), DelayTime::create(hold),
                                            CallFunc::create(this, &Tutorial_Ctr::act_stepTextEnd)));
}

void Tutorial_Ctr::act_stepTextEnd()
{
    if (m_nKind == TUTORIAL_INTERFACE)
        for (MenuItemSprite* button : m_uiButtons)
            if (button)
                button->setEnabled(true);
    setTouchEnabled(true);
    // The interface lesson is treated as a last step: it offers the exit but no Next, as its
    // pointers are pressed in any order.
    setVisibleButton(m_nKind == TUTORIAL_INTERFACE ? STEP_LAST : stepType());
}

// A last step shows the exit, an explaining step shows both buttons, and a try step shows neither,
// since there the player goes on by acting.
void Tutorial_Ctr::setVisibleButton(short type)
{
    if (m_exitButton)
        m_exitButton->setVisible(type == STEP_LAST || type == STEP_EXPLAIN);
    if (m_nextButton)
        m_nextButton->setVisible(type == STEP_EXPLAIN);
}

// Clears what the last step left on the board but keeps title and panel. Opacity goes back to 0 so
// that the next fade starts from nothing, and the word's box goes because it was sized for the old
// word.
void Tutorial_Ctr::spriteInit()
{
    m_pointLabel->removeChildByTag(TAG_POINT_BOX);
    m_stepLabel->stopAllActions();
    m_stepLabel->setVisible(false);
    m_stepLabel->setOpacity(0);
    for (Sprite* sprite : {m_arrows, m_finger, m_hintMarker}) {
        sprite->stopAllActions();
        sprite->setVisible(false);
        sprite->setOpacity(0);
    }
    m_pointLabel->stopAllActions();
    m_pointLabel->setVisible(false);
}

void Tutorial_Ctr::touchLesson(int column, int row, const char* helpKey)
{
    spriteInit();
    // The word has to be set before the marker's sequence reaches `setSubTextPos`, which measures
    // it.
    m_pointLabel->setString(KLocalizedString(helpKey));
    fingerAtc(column, row, 0, 0.3f, false);
    markerAt(cellPosition(column, row));
    act_stepText(m_nStep, 0.3f);
}

// Expects `spriteInit` to have stopped the old bobbing. The word is placed before `pointAct`
// starts, so it is laid out from the marker's resting position.
void Tutorial_Ctr::markerAt(Vec2 position)
{
    // The marker is placed before it fades in, so that it never shows where the last lesson left it.
    m_hintMarker->runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([this, position] {
                                                 m_hintMarker->setVisible(true);
                                                 m_hintMarker->setPosition(position);
                                             }),
                                             FadeIn::create(0.3f), CallFunc::create(this, &Tutorial_Ctr::setSubTextPos),
                                             CallFunc::create(this, &Tutorial_Ctr::pointAct)));
}

void Tutorial_Ctr::fingerAtc(int column, int row, float delay, float hold, bool drag)
{
    m_finger->stopAllActions();
    if (drag) {
        // For a drag the given cell is the target: the finger starts one row below and slides up
        // 40 points. For (1, 1) it starts at (1, 2), packed as 131073. `delay` and `hold` are not
        // used on this path.
        const std::uint32_t below = packCell(column, row + 1);
        m_finger->runAction(Sequence::create(
            CallFunc::create([this, below] { moveSprite(m_finger, below); }), MoveBy::create(0, Vec2(10, 5)),
            FadeIn::create(0.2f), DelayTime::create(0.2f), MoveBy::create(0.3f, Vec2(-5, -5)), DelayTime::create(0.3f),
            MoveBy::create(0.5f, Vec2(0, 40)), FadeOut::create(0.5f)));
        return;
    }
    // The finger appears 10 right and 5 up of the cell and then moves 5 left and 5 down, as a tap.
    // The whole show lasts `delay + hold + 1.9` seconds.
    const std::uint32_t cell = packCell(column, row);
    m_finger->runAction(Sequence::create(DelayTime::create(delay),
                                         CallFunc::create([this, cell] { moveSprite(m_finger, cell); }),
                                         MoveBy::create(0, Vec2(10, 5)), FadeIn::create(0.5f), DelayTime::create(hold),
                                         EaseExponentialOut::create(MoveBy::create(0.4f, Vec2(-5, -5))),
                                         DelayTime::create(0.5f), FadeOut::create(0.5f)));
}

// Called from within the sequences, so the cell's place is looked up when the node appears, not
// when the step is set up. Unpacking 131073 gives column 1, row 2.
void Tutorial_Ctr::moveSprite(Node* node, std::uint32_t cell)
{
    const Vec2 position = cellPosition(static_cast<int>(cell % 65536), static_cast<int>(cell / 65536));
    log("runePos:(%f,%f)", position.x, position.y);
    node->setVisible(true);
    node->setPosition(position);
}

// Takes the place of the rune's sprite, converted through world space into this layer's, so it
// holds wherever the board's node sits. Without a rune on a parent it falls back to the centre
// from the classic geometry.
Vec2 Tutorial_Ctr::cellPosition(int column, int row) const
{
    PuzzleLayer* puzzle = screen();
    Sprite* rune = puzzle && puzzle->boardView() ? puzzle->boardView()->rune(column, row) : nullptr;
    if (!rune || !rune->getParent())
        return BoardGeometry::classic().centre(static_cast<float>(column), static_cast<float>(row));
    return convertToNodeSpace(rune->getParent()->convertToWorldSpace(rune->getPosition()));
}

void Tutorial_Ctr::pointAct()
{
    auto* bob = Sequence::create(MoveBy::create(1.0f, Vec2(0, 5)), MoveBy::create(1.0f, Vec2(0, -5)));
    m_hintMarker->runAction(RepeatForever::create(bob));
}

void Tutorial_Ctr::setSubTextPos()
{
    m_pointLabel->setAnchorPoint(Vec2(0, 0));
    m_pointLabel->setVisible(true);
    m_pointLabel->setOpacity(255);
    m_pointLabel->stopAllActions();
    m_pointLabel->runAction(RepeatForever::create(Sequence::create(FadeOut::create(0.5f), FadeIn::create(0.3f))));
    // `size()` counts bytes: the English word "Touch" gives 2 * (5 + 1) = 12.
    const float a = static_cast<float>(m_nWidthFactor * (static_cast<int>(m_pointLabel->getString().size()) + 1));
    const Vec2 marker = m_hintMarker->getPosition();
    // Near the right edge the word runs left from the marker, near the left edge it starts 5 in,
    // and elsewhere it is roughly centred. With `a` at 12 these are -12, 5 and -6.
    float x = marker.x > 260 ? -a : marker.x < 40 ? 5.0f : -std::trunc(a / 2);
    float y = 25;
    // High on the screen the word moves beside the marker instead of above it: with `a` at 12 a
    // centred word goes from x -6 to 9.6 and down to y 5.
    if (marker.y > 430) {
        x += 1.3f * a;
        y = 5;
    }
    m_pointLabel->setPosition(Vec2(x, y));
    m_pointLabel->removeChildByTag(TAG_POINT_BOX);
    if (Sprite* box = Sprite::create("ui_bg.png")) {
        // Wide characters can outgrow the byte count; the box always lies under the whole word.
        const float width = std::max(4.5f * a, m_pointLabel->getContentSize().width + 10);
        box->setTextureRect(Rect(0, 0, width, 20));
        box->setAnchorPoint(Vec2(0, 0));
        // When the measured width decides, the box is 10 wider than the word and starts 5 before
        // it, which leaves 5 at each end: a word 60 wide gets a box of 70.
        box->setPosition(Vec2(-5, 0));
        box->setOpacity(200);
        m_pointLabel->addChild(box, -1, TAG_POINT_BOX);
    }
}
