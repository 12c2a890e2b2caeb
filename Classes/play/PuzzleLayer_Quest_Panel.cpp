// The quest screen's score panel: the moves or the clock, the low-moves warning, the goal panels, the progress
// bar with its three stars, the item slots and the effect icons.
#include "Classes/data/KGlobalData.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/play/MenuLayerOnGame_Quest.h"
#include "Classes/play/PuzzleLayer_Quest.h"
#include "Classes/play/QuestMissionLayer.h"
#include "Classes/rules/KQuestLevelData.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/label/LabelTTF.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace engine;

namespace {
constexpr float kBarX = 229;
constexpr float kBarY = 37;

/// The index of the body's current goal shape in the stage's list, or -1 when none is left or it is not listed.
int currentShapeIndex(const KQuestLevelData& level, const KRunePuzzleShape_Abstract* current)
{
    if (!current)
        return -1;
    for (std::size_t j = 0; j < level.shapeCount(); ++j)
        if (level.shape(j)->getID() == current->getID())
            return static_cast<int>(j);
    return -1;
}

/// The texts and buttons under `node`: slid away, only the panel's lowest strip stays on screen, and these would be
/// cut in half by the top edge on the way.
void collectEdgeCut(const Node& node, std::vector<Node*>& out)
{
    for (const RefPtr<Node>& child : node.getChildren()) {
        if (dynamic_cast<LabelTTF*>(child.get()) || dynamic_cast<MenuItemSprite*>(child.get()))
            out.push_back(child.get());
        else
            collectEdgeCut(*child, out);
    }
}
} // namespace

int PuzzleLayer_Quest::unitsLeft() const
{
    const KQuestLevelData* level = _pPuzzleBody->m_pLevelData;
    if (!level || level->isMoveLimited())
        return _pPuzzleBody->getMovePoint();
    return std::max(0, static_cast<int>(level->m_fLimit - level->m_fElapsed));
}

void PuzzleLayer_Quest::updateMatchCountDisplay(int n)
{
    for (std::size_t k = 0; k < _pMatchLamp.size(); ++k)
        _pMatchLamp[k]->setVisible(static_cast<int>(k) < n);
}

void PuzzleLayer_Quest::updateNumberData()
{
    // The quest body keeps no item-drop gauge: nothing ever raises it, and the lamps stay dark.
    updateMatchCountDisplay(0);
    KQuestLevelData* level = _pPuzzleBody->m_pLevelData;
    const KRunePuzzleShape_Abstract* current = _pPuzzleBody->GetShapeMatcher().current();
    for (int i = 0; i < 3; ++i) {
        const int kind = _nMissionKind[static_cast<std::size_t>(i)];
        auto* panel = dynamic_cast<QuestMissionLayer*>(_pScorePanel->getChildByTag(kTagPanel + i));
        if (kind == 0 || !panel || !level)
            continue;
        if (kind != QMISSION_SHAPE) {
            panel->updateQuestMissionValueDisplay(0, 0);
            continue;
        }
        const int n = static_cast<int>(level->shapeCount());
        const int j = currentShapeIndex(*level, current);
        if (j >= 0) {
            level->m_sFirstShapeId = static_cast<std::int16_t>(current->getID());
            panel->updateQuestMissionValueDisplay(j, n);
        } else {
            panel->updateQuestMissionValueDisplay(n, n);
        }
    }
    _pMoveLabel->setVisible(true);
    // While the clear countdown fills the bar, the goals no longer move it.
    if (m_clearUnits >= 0 || !level)
        return;
    _fGoalRate = 0.5f * level->getClearGoalRate(current);
    questMissionExpbar(_fGoalRate);
}

void PuzzleLayer_Quest::questMissionShapeUpdate()
{
    KQuestLevelData* level = _pPuzzleBody->m_pLevelData;
    if (!level)
        return;
    const KRunePuzzleShape_Abstract* current = _pPuzzleBody->GetShapeMatcher().current();
    const int index = currentShapeIndex(*level, current);
    for (int i = 0; i < 3; ++i) {
        if (_nMissionKind[static_cast<std::size_t>(i)] != QMISSION_SHAPE)
            continue;
        if (auto* panel = dynamic_cast<QuestMissionLayer*>(_pScorePanel->getChildByTag(kTagPanel + i)))
            panel->updateQuestMissionShapeDisplay(index >= 0 ? current : nullptr, index);
    }
}

// --- the bar and its stars ------------------------------------------------------------------------------------

int PuzzleLayer_Quest::starsForRate(float rate) const
{
    const MissionInfo* info = ReadyGameInfo::sharedInstance()->getMissionInfo();
    // A three-star count of 0 would divide by zero: it counts as 1.
    const int three = info && info->get3StarScore() > 0 ? info->get3StarScore() : 1;
    const int two = info ? info->get2StarScore() : 0;
    // The threshold is worked out as the countdown works out its rate, so that exactly `two` units reach it.
    const float twoStars = 0.5f + 0.5f * static_cast<float>(two) / static_cast<float>(three);
    if (rate >= 1)
        return 3;
    if (rate >= twoStars)
        return 2;
    return rate >= 0.5f ? 1 : 0;
}

void PuzzleLayer_Quest::questMissionExpbar(float rate)
{
    log("Rate : %f", static_cast<double>(rate));
    _pExpBar->setVisible(true);
    const float full = _ExpBarSize.width;
    const float shown = std::clamp(full * rate, 0.0f, full);
    Rect rect(_pExpBar->getTextureRect().origin, _ExpBarSize);
    rect.size.width = shown;
    _pExpBar->setTextureRect(rect);
    _pExpBar->setPosition(Vec2(kBarX - 0.5f * (full - shown), kBarY));
    const int stars = starsForRate(rate);
    if (stars >= 1)
        questMissionGoalStar(stars);
}

void PuzzleLayer_Quest::setClearGoalStarInit()
{
    for (std::size_t k = 0; k < _pStar.size(); ++k) {
        if (_pStar[k])
            continue;
        _pStar[k] = frameOrFile("puzzle_ui_star_off.png");
        _pStar[k]->setScale(0.8f);
        _pExpBar->addChild(_pStar[k], 1);
    }
    questMissionGoalStar(0);
    const MissionInfo* info = ReadyGameInfo::sharedInstance()->getMissionInfo();
    const int three = info && info->get3StarScore() > 0 ? info->get3StarScore() : 1;
    const int two = info ? info->get2StarScore() : 0;
    const float w = static_cast<float>(static_cast<int>(_ExpBarSize.width));
    const float h = static_cast<float>(static_cast<int>(_ExpBarSize.height / 2));
    _pStar[0]->setPosition(Vec2(w / 2, h));
    _pStar[1]->setPosition(Vec2((0.5f + 0.5f * static_cast<float>(two) / static_cast<float>(three)) * w, h));
    _pStar[2]->setPosition(Vec2(w, h));
}

void PuzzleLayer_Quest::questMissionGoalStar(int stars)
{
    if (stars != 0 && stars == _nShownStars)
        return;
    if (stars == 0) {
        for (Sprite* star : _pStar) {
            star->stopAllActions();
            star->setScale(0.8f);
            star->setSpriteFrame("puzzle_ui_star_off.png");
        }
    } else if (stars <= 3) {
        Sprite* star = _pStar[static_cast<std::size_t>(stars - 1)];
        Node* bar = _pExpBar;
        star->stopAllActions();
        star->runAction(Sequence::create(
            EaseExponentialIn::create(ScaleTo::create(0.15f, 1.5f)), CallFuncN::create([bar](Node* node) {
                if (ParticleSystem* sparkle = ParticleSystem::create("particle_star_on.plist")) {
                    sparkle->setPosition(node->getPosition());
                    bar->addChild(sparkle, 2);
                }
                static_cast<Sprite*>(node)->setSpriteFrame("puzzle_ui_star_on.png");
            }),
            EaseExponentialOut::create(ScaleTo::create(0.25f, 0.8f))));
        _pPuzzleBody->m_nStar = stars;
    }
    _nShownStars = stars;
}

// --- moves and clock --------------------------------------------------------------------------------------------

void PuzzleLayer_Quest::updateSpirit()
{
    if (isTimeStage()) {
        updateClock();
        return;
    }
    const int moves = _pPuzzleBody->getMovePoint();
    if (moves < _nShownMoves && _pSpiritDown) {
        _pSpiritDown->setOpacity(255);
        _pSpiritDown->runAction(Sequence::create(FadeOut::create(0.5f), ScaleTo::create(0.1f, 1)));
    }
    _nShownMoves = moves;
    _pMoveLabel->setString(std::to_string(moves));
}

Vec2 PuzzleLayer_Quest::spiritBurstAt() const
{
    return _pScorePanel->convertToWorldSpace(_pMoveLabel->getPosition());
}

void PuzzleLayer_Quest::updateClock()
{
    const int seconds = unitsLeft();
    // The label is redrawn only when the seconds it shows go down, or when a longer limit asks for it (-1).
    if (_nShownSeconds != -1 && _nShownSeconds <= seconds)
        return;
    _nShownSeconds = seconds;
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    _pMoveLabel->setString(text);
}

void PuzzleLayer_Quest::warningSpirit()
{
    if (isTimeStage()) {
        if (_pWarningBox->isVisible())
            _pWarningBox->setVisible(false);
        return;
    }
    PlayScreenBase::warningSpirit();
}

void PuzzleLayer_Quest::placeTimeBack()
{
    if (!isTimeStage()) {
        if (_pTimeBack)
            _pTimeBack->setVisible(false);
        return;
    }
    if (!_pTimeBack) {
        _pTimeBack = frameOrFile("puzzle_ui_score_timebackground.png");
        _pScorePanel->addChild(_pTimeBack);
    }
    _pTimeBack->setVisible(true);
    _pTimeBack->setPosition(Vec2(32, 34));
}

// --- items and the panel's moves ---------------------------------------------------------------------------------

void PuzzleLayer_Quest::ACT_scoreBoard(bool in)
{
    _pScorePanel->stopAllActions();
    _pScorePanel->setPosition(in ? Vec2(161, 610) : Vec2(161, 510));
    _pScorePanel->runAction(
        Sequence::create(DelayTime::create(1), in ? EaseIn::create(MoveBy::create(1, Vec2(0, -100)), 2)
                                                  : EaseIn::create(MoveBy::create(2, Vec2(0, 100)), 2)));
    // Out: the texts and the help button are gone before the panel moves. In: back once it is down.
    constexpr int kTagTextFade = 0x5c0f;
    std::vector<Node*> texts;
    collectEdgeCut(*_pScorePanel, texts);
    for (Node* text : texts) {
        text->stopActionByTag(kTagTextFade);
        if (in)
            text->setOpacity(0);
        Action* fade = in ? Sequence::create(DelayTime::create(2), FadeIn::create(0.4f))
                          : Sequence::create(DelayTime::create(0.4f), FadeOut::create(0.6f));
        fade->setTag(kTagTextFade);
        text->runAction(fade);
    }
}

void PuzzleLayer_Quest::ACT_scoreBoardMissionClear(bool justFilled)
{
    if (!justFilled)
        return;
    _pScorePanel->stopAllActions();
    _pScorePanel->setPosition(Vec2(161, 510));
    _pScorePanel->runAction(Sequence::create(MoveBy::create(0.05f, Vec2(7, 0)), MoveBy::create(0.05f, Vec2(-15, 0)),
                                             MoveTo::create(0.1f, Vec2(161, 510))));
}
