// The classic screen's score panel: score, stage, mana and ice bars, moves, lives, active item effects, and the
// warnings and snow that go with them.
#include "Classes/data/ItemTable.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/play/MenuLayerOnGame.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdio>

using namespace engine;

namespace {
constexpr int kTagSpiritDown = 7;

/// The shown part of a bar of full width `full` at a share of `part` out of `whole`; a whole of 0 or less shows
/// the bar `whenNoWhole` (full or empty) instead of dividing by it.
float barWidth(float full, float part, float whole, bool whenNoWhole)
{
    if (whole <= 0)
        return whenNoWhole ? full : 0;
    return std::clamp(full * part / whole, 0.0f, full);
}

void cutBar(Sprite& bar, const Rect& full, float shown, Vec2 rightAnchor)
{
    Rect rect = full;
    rect.size.width = shown;
    bar.setTextureRect(rect);
    bar.setPosition(Vec2(rightAnchor.x - (full.size.width - shown) / 2, rightAnchor.y));
    bar.setVisible(true);
}

std::string format(const char* fmt, const std::string& a, int b)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, fmt, a.c_str(), b);
    return buffer;
}
} // namespace

void PuzzleLayer::updateNumberData()
{
    KPuzzleBody_SinglePlay& body = *_pPuzzleBody;
    ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    const int mana = body.getCurLevelMana();
    // A level's target is mana, shown as points a hundredfold; the tutorial's 777 is the score itself.
    const int target = inTutorial() ? body.GetNeedExpToNextLevel() : body.GetNeedExpToNextLevel() * 100;
    char score[64];
    std::snprintf(score, sizeof score, "SCORE %i/%i", mana * 100, target);
    _pScoreLabel->setString(score);
    const GameMode mode = ready->getGameMode();
    _pModeFont->setSpriteFrame(mode == GAMEMODE_NORMAL ? "normal_font.png"
                               : mode == GAMEMODE_EASY ? "easy_font.png"
                                                       : "hard_font.png");
    const std::string numeral = levelString(ready->getStage() + 1);
    if (ready->isOneStageMode() && !inTutorial())
        _pStageLabel->setString("STAGE " + numeral);
    else
        _pStageLabel->setString(format("STAGE %s-%i", numeral, ready->getLevel()));
    const float h = _pScorePanel->getContentSize().height;
    cutBar(*_pExpBar, m_expRect,
           barWidth(m_expRect.size.width, static_cast<float>(mana * 100), static_cast<float>(target), true),
           Vec2(169, h - 39));
    const int stormMove = body.GetMoveNumForIceStorm();
    const float used =
        barWidth(m_iceRect.size.width, static_cast<float>(body.m_nMoveCount), static_cast<float>(stormMove), true);
    cutBar(*_pIceBar, m_iceRect, std::max(m_iceRect.size.width - used, 0.0f), Vec2(193.5f, h - 48.5f));
    _pStageLabel->setVisible(true);
    _pScoreLabel->setVisible(true);
    _pMoveLabel->setVisible(true);
}

void PuzzleLayer::updateSpirit()
{
    const int moves = _pPuzzleBody->getMovePoint();
    if (moves < _nShownMoves) {
        if (Node* down = _pScorePanel->getChildByTag(kTagSpiritDown))
            down->runAction(Sequence::create(FadeOut::create(0.5f), ScaleTo::create(0.1f, 1)));
    }
    _nShownMoves = moves;
    _pMoveLabel->setString(std::to_string(moves));
}

void PuzzleLayer::changeLevelNumString(LabelTTF* label)
{
    if (!label)
        return;
    ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    const std::string numeral = levelString(ready->getStage() + 1);
    if (ready->getGameMode() == GAMEMODE_HARD)
        label->setString(numeral);
    else
        label->setString(format("%s - %i", numeral, ready->getLevel()));
}

void PuzzleLayer::ACT_scoreBoard(Node* panel, bool in)
{
    if (!panel)
        return;
    panel->stopAllActions();
    panel->setPosition(in ? Vec2(161, 589) : Vec2(161, 519));
    panel->runAction(Sequence::create(DelayTime::create(1), in ? EaseIn::create(MoveBy::create(1, Vec2(0, -70)), 2)
                                                               : EaseIn::create(MoveBy::create(2, Vec2(0, 70)), 2)));
    // Slid away, the panel's lowest strip stays on screen and the texts above it would be cut by the top edge:
    // they fade out as it leaves and back in as it comes down.
    if (panel != _pScorePanel)
        return;
    constexpr int kTagTextFade = 0x5c0e;
    for (Node* text : {static_cast<Node*>(_pMoveLabel), static_cast<Node*>(_pStageLabel),
                       static_cast<Node*>(_pScoreLabel), static_cast<Node*>(_pModeFont)}) {
        if (!text)
            continue;
        text->stopActionByTag(kTagTextFade);
        text->setOpacity(in ? 0 : 255);
        // Out: gone before the texts reach the edge. In: back once they are below it.
        Action* fade = in ? Sequence::create(DelayTime::create(1.5f), FadeIn::create(0.5f))
                          : Sequence::create(DelayTime::create(1), FadeOut::create(1.6f));
        fade->setTag(kTagTextFade);
        text->runAction(fade);
    }
}

Vec2 PuzzleLayer::moveLabelWorld() const
{
    return _pScorePanel->convertToWorldSpace(_pMoveLabel->getPosition());
}

Vec2 PuzzleLayer::spiritBurstAt() const
{
    return Vec2(31, _pScorePanel->getPosition().y - 4);
}
