/*
 * Shows the daily login popup: a board, an OK button, the reward line and a row of day cards
 * stamped up to the current login day. init reads the login count once and hands it to
 * addRewardLine and addDay, so the text and the stamps agree. The pieces are added from back to
 * front, the board first. Only the stamp of the current day is animated, by pressTodaysStamp.
 */
#include "Classes/frontend/DailyRewardLayer.h"

#include "Classes/data/KDataBase.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/RewardInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/ui/SoundManager.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

using namespace engine;

namespace {

constexpr float kHeadingMaxWidth = 270;
constexpr float kHeadingMinSize = 8;
constexpr float kIconY = 294;
constexpr float kAmountY = 266.5f;
constexpr float kStampStartScale = 2;
constexpr float kStampMidScale = 1.5f;
constexpr float kStampSoundDelay = 0.4f;

// Cards stand 53.5 apart: day 1 at 53, day 2 at 106.5 and day 3 at 160, the x on which the
// headings are centred.
float dayX(int day)
{
    return (107.0f * (day - 1) + 106) / 2;
}

} // namespace

DailyRewardLayer* DailyRewardLayer::create()
{
    return engine::create<DailyRewardLayer>();
}

bool DailyRewardLayer::init()
{
    // The cast gives the null pointer a type, so that overload resolution picks the init that
    // takes a Node.
    if (!LayerPopup::init(static_cast<Node*>(nullptr), nullptr, nullptr))
        return false;
    const int loginDay = LoginInfo::sharedInstance()->getLoginCount();
    addBoard();
    addOkButton();
    addHeading();
    addRewardLine(loginDay);
    for (int day = 1; day <= kDays; ++day)
        addDay(day, loginDay);
    return true;
}

std::string DailyRewardLayer::rewardText(const RewardInfo& reward)
{
    // Anything other than gold is worded as gems; addDay picks its picture by the same test.
    if (reward.getRewardType() == REWARD_GOLD)
        return StringUtil::getFormatString("%dG", reward.getAmount());
    return StringUtil::getFormatString(KLocalizedString("format_gem_count").c_str(), reward.getAmount());
}

void DailyRewardLayer::addBoard()
{
    addSprite("reward_bg.png", {0, 0}, {0.5f, 117.5f});
    addSprite(KLocalizedString("txt_reward.png"), {0.5f, 0.5f}, {160, 414});
}

void DailyRewardLayer::addOkButton()
{
    MenuItemSprite* ok = createMenuItem(KLocalizedString("common_popup_ok.png"), POPUP_RESULT_OK);
    if (!ok)
        return;
    ok->setAnchorPoint({0.5f, 0});
    ok->setPosition({160, 147});
    addOwnButtons(createMenu(ok));
}

void DailyRewardLayer::addHeading()
{
    if (LabelTTF* heading =
            addLabelTTF(KLocalizedString("alert_daily_reward"), 17, {99, 26, 0}, {0.5f, 0.5f}, {160, 362.5f}))
        shrinkToWidth(*heading, kHeadingMaxWidth, kHeadingMinSize);
}

/// "Day 7 reward: 2 gems". An empty reward table names no reward.
void DailyRewardLayer::addRewardLine(int loginDay)
{
    const std::optional<RewardInfo> reward = RewardInfo::getRewardInfo(loginDay);
    if (!reward)
        return;
    const std::string text = StringUtil::getFormatString(KLocalizedString("format_daily_reward").c_str(), loginDay,
                                                         rewardText(*reward).c_str());
    addLabelTTF(text, 15, {171, 0, 0}, {0.5f, 0.5f}, {160, 231.5f});
}

/// A day's card: its reward, and a stamp once the player has logged in on that many days.
void DailyRewardLayer::addDay(int day, int loginDay)
{
    const float x = dayX(day);
    // A day without a table entry shows no picture or amount but can still be stamped.
    if (const std::optional<RewardInfo> reward = RewardInfo::getRewardInfo(day)) {
        addSprite(reward->getRewardType() == REWARD_GOLD ? "reward_gold.png" : "reward_gem.png", {0.5f, 0.5f},
                  {x, kIconY});
        addSprite(StringUtil::getFormatString("reward_x%d.png", reward->getAmount()), {0.5f, 0.5f}, {x, kAmountY});
    }
    // On login day 3, days 1 and 2 have a resting stamp, day 3 gets the animated one and later
    // days none. A count beyond the last card stamps them all, without animation.
    if (day > loginDay)
        return;
    Sprite* stamp = addSprite("reward_stamp.png", {0.5f, 0.5f}, {x, kIconY});
    if (stamp && day == loginDay)
        pressTodaysStamp(stamp);
}

void DailyRewardLayer::pressTodaysStamp(Node* stamp)
{
    // Start values for the animation: hidden and at double size, so the finished stamp does not
    // flash up before the first step.
    stamp->setOpacity(0);
    stamp->setScale(kStampStartScale);
    // The stamp fades in while shrinking from 2 to 1.5 in 0.3 seconds, then springs to its normal
    // size in another 0.5.
    stamp->runAction(
        Sequence::create(EaseIn::create(Spawn::create(ScaleTo::create(0.3f, kStampMidScale), FadeIn::create(0.3f)), 2),
                         EaseElasticOut::create(ScaleTo::create(0.5f, 1))));
    // Runs on the layer beside the stamp's own sequence. At 0.4 seconds the sound falls 0.1 into
    // the spring, so a change to the durations above needs a matching delay here.
    runAction(Sequence::create(DelayTime::create(kStampSoundDelay),
                               CallFuncN::create(this, &MenuLayerBase::soundActionPlay, soundData(WAV_RESULT_TEXT))));
}
