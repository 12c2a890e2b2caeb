/*
 * Builds the pieces that the classic level map and the quest stage map have in common and adds
 * them to the layer passed in. The functions keep no state of their own: a map asks for its scroll
 * view, lays its tiles along the winding path by index, and later turns a tapped node's tag back
 * into that index. The back button reaches no layer directly but posts an event.
 */
#include "Classes/frontend/ModeMapParts.h"

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/services/EventDispatcher.h"
#include "Classes/ui/MenuLayerBase.h"
#include "Classes/ui/ParticleUtil.h"
#include "Classes/ui/QXScrollView.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefString.h"
#include "engine/label/LabelTTF.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <cmath>

using namespace engine;

namespace ModeMapParts {

namespace {

constexpr float kRankFontSize = 11;
constexpr float kRankMaxWidth = 60;
constexpr float kRankMinFontSize = 6;
constexpr float kStormScale = 0.5f;
constexpr Vec2 kStormPosition{57, 423};
constexpr Vec2 kBackPosition{1.5f, 279.5f};
constexpr float kBackPulseSeconds = 0.5f;
constexpr std::uint8_t kBackPulseLow = 175;

void goBackToModes(Ref*)
{
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    // The string "main" travels with the event as its argument, so a listener can tell which
    // screen is wanted.
    EventDispatcher::sharedInstance()->dispatchEvent(EVENT_SELECT_MODE, RefString::create("main"));
}

} // namespace

bool isOddRow(int index)
{
    return (index / 3) % 2 == 1;
}

int windingColumn(int index)
{
    // Odd rows are mirrored so that the path never jumps across the map: indexes 3, 4 and 5 get
    // columns 2, 1 and 0, which puts stage 3 right above stage 2.
    return isOddRow(index) ? 2 - index % 3 : index % 3;
}

Sprite* addFrame(SpriteBatchNode* batch, const std::string& frame, Vec2 anchor, Vec2 position, int zOrder, int tag)
{
    // Without a batch no sprite is created at all, so callers may pass the result of a failed
    // batch straight in and only need to test the returned sprite.
    Sprite* sprite = batch ? Sprite::createWithSpriteFrameName(frame) : nullptr;
    if (!sprite)
        return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    batch->addChild(sprite, zOrder, tag);
    return sprite;
}

int stageOfTag(int tag)
{
    const int index = tag - kStageTagBase;
    // Tag 10000 gives stage 0 and 19998 gives 9998, while the tag 0 of dots and numbers falls
    // below the range and gives -1.
    return index >= 0 && index <= kLastStageIndex ? index : -1;
}

QXScrollView* addMapScroll(MenuLayerBase& layer, Size view)
{
    QXScrollView* scroll = QXScrollView::create(view);
    scroll->setAnchorPoint({0, 0});
    scroll->setPosition({0, 86.5f});
    layer.addChild(scroll);
    return scroll;
}

void addStorm(MenuLayerBase& layer, int kind)
{
    ParticleSystem* storm = ParticleUtil::createStormParticle(static_cast<ParticleUtil::StormType>(kind), kStormScale);
    if (!storm)
        return;
    storm->setAnchorPoint({0.5f, 0.5f});
    storm->setPosition(kStormPosition);
    layer.addChild(storm);
}

LabelTTF* addWeeklyRank(MenuLayerBase& layer, GameMode mode, Vec2 title, Vec2 rank, Color3B colour)
{
    layer.addLabelTTF(KLocalizedString("text_weekly_ranking"), kRankFontSize, colour, {0.5f, 0.5f}, title);
    const int place = LoginInfo::sharedInstance()->getGameStat()->getGameRank(mode);
    // A rank of 0 stands for no rank this week, so it must not reach the format below.
    if (place == 0)
        return layer.addLabelTTF(KLocalizedString("no_record"), kRankFontSize, colour, {0.5f, 0.5f}, rank);
    const std::string text = StringUtil::getFormatString(KLocalizedString("format_ranking").c_str(), place);
    LabelTTF* label = layer.addLabelTTF(text, kRankFontSize, colour, {0.5f, 0.5f}, rank);
    // A ranked text must stay below 60 points wide, so a width of exactly 60 shrinks it too.
    if (label)
        shrinkToWidth(*label, std::nextafter(kRankMaxWidth, 0.0f), kRankMinFontSize);
    return label;
}

void addBackButton(MenuLayerBase& layer)
{
    MenuItemSprite* back = layer.createMenuItemSprite("btn_menu_back.png", &goBackToModes, {0, 0}, kBackPosition);
    if (!back)
        return;
    // One pulse takes a second, half of it down to 175 and half back to 255, so the button never
    // fades out of sight.
    back->runAction(RepeatForever::create(
        Sequence::create(FadeTo::create(kBackPulseSeconds, kBackPulseLow), FadeTo::create(kBackPulseSeconds, 255))));
    layer.addChild(MenuLayerBase::createMenu(back));
}

} // namespace ModeMapParts
