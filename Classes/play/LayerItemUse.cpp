/*
 * Plays a short banner for an item in use and then has the play screen apply it. init builds the
 * strip, icon and text and starts one timeline, whose steps throw the icon, flatten the strip and
 * text, and end the layer. The slot given to init is carried through to the end, where it tells
 * the screen what to apply.
 */
#include "Classes/play/LayerItemUse.h"

#include "Classes/data/ItemTable.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/play/PlayScreenLink.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {
constexpr float kGrowSeconds = 0.2f;
constexpr float kBannerY = 284;
} // namespace

LayerItemUse* LayerItemUse::create()
{
    auto* banner = new LayerItemUse();
    banner->autorelease();
    return banner;
}

bool LayerItemUse::init(int slot, int item, int effects)
{
    if (!MenuLayerBase::init())
        return false;
    m_slot = slot;
    m_effects = effects;
    addStrip();
    addIconAndText(item);
    startTimeline();
    return true;
}

void LayerItemUse::addStrip()
{
    m_strip = addSprite("ui_bg.png", {0.5f, 0.5f}, {160, kBannerY});
    if (!m_strip)
        return;
    m_strip->setTextureRect(Rect(0, 0, 320, 100));
    m_strip->setOpacity(152);
    growFromFlat(m_strip);
}

void LayerItemUse::addIconAndText(int item)
{
    m_imageId = g_Data.GetItemImageID(item);
    // Without a picture id there is neither icon nor text, but the timeline still runs, so the
    // item is applied all the same.
    if (m_imageId < 1)
        return;
    m_icon = addSpriteFrame(StringUtil::getFormatString("citem%d_on.png", m_imageId), {0.5f, 0.5f}, {74, kBannerY});
    if (m_icon)
        growFromFlat(m_icon);
    m_text = LabelTTF::create(KLocalizedString(byItemImage(g_ItemShortScript, m_imageId)), "TimesNewRomanPS-BoldMT", 24,
                              Size(200, 30));
    if (!m_text)
        return;
    m_text->setPosition({210, kBannerY});
    addChild(m_text);
    growFromFlat(m_text);
}

// The zero height must be set before the action, which grows the node from its current scale to
// full size in 0.2 s.
void LayerItemUse::growFromFlat(Node* node)
{
    node->setScaleY(0);
    node->runAction(ScaleTo::create(kGrowSeconds, 1, 1));
}

// Each delay counts from the step before: throw at 0.5 s, shrink at 1.1 s, end at 1.4 s. A flight
// takes 0.5 s and a burst 0.6 s, so both are over by the time the strip shrinks, and the 0.2 s
// shrink is over before the layer goes.
void LayerItemUse::startTimeline()
{
    runAction(Sequence::create(DelayTime::create(kThrowAt), CallFunc::create(this, &LayerItemUse::throwItem),
                               DelayTime::create(kShrinkAfter), CallFunc::create(this, &LayerItemUse::shrink),
                               DelayTime::create(kEndAfter), CallFunc::create(this, &LayerItemUse::endLayer)));
}

// Effects already running push the landing place 16 to the right each: with none x is 93, with two
// it is 125.
Vec2 LayerItemUse::effectTarget(int effects, bool quest)
{
    return {93.0f + 16.0f * static_cast<float>(effects), quest ? 486.5f : 507.0f};
}

void LayerItemUse::throwItem()
{
    if (!m_icon)
        return;
    if (burstsInPlace(m_imageId)) {
        m_icon->runAction(EaseIn::create(Spawn::create(FadeOut::create(0.6f), ScaleTo::create(0.6f, 3)), 5));
        return;
    }
    const ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    const MissionInfo* mission = ready->getMissionInfo();
    // The mission's own mode decides when there is a mission; the general game mode is the
    // fallback.
    const bool quest = mission ? mission->getGameMode() == GAMEMODE_QUEST : ready->getGameMode() == GAMEMODE_QUEST;
    auto* fly = EaseIn::create(
        Spawn::create(MoveTo::create(0.5f, effectTarget(m_effects, quest)), ScaleTo::create(0.5f, 0.3f)), 2);
    // The sound waits for the end of the flight, so it is heard as the icon lands.
    m_icon->runAction(
        Sequence::create(fly, CallFuncN::create(this, &MenuLayerBase::soundActionPlay, soundData(WAV_ITEM_ADD))));
}

void LayerItemUse::shrink()
{
    if (m_strip)
        m_strip->runAction(ScaleTo::create(kGrowSeconds, 1, 0));
    if (m_text)
        m_text->runAction(ScaleTo::create(kGrowSeconds, 1, 0));
}

void LayerItemUse::endLayer()
{
    // The screen must be told once only, since each call would apply the item again.
    if (m_ended)
        return;
    m_ended = true;
    // The screen applies the item only while it is the one that started the banner.
    PlayScreenLink* screen = PlayScreenLink::live();
    const int index = m_slot;
    if (screen && screen->screenLayer() == getParent())
        screen->itemBannerEnded(index);
    // Cleared after the screen's call, so the free-use mark still stands while the item is
    // applied. It is cleared even when no matching screen was there to be told.
    g_Data._bFreeItemUse = 0;
    removeFromParent(true);
}
