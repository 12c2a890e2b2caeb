/*
 * Shows two panels over a dimmed, tappable mask: the limit on the upper one and up to three
 * numbered goals on the lower one. init() builds the nodes and leaves them transparent; onEnter()
 * then fades them in, slides the panels in from opposite sides and fills the texts from the
 * mission in the shared ReadyGameInfo. The first tap slides the panels out and starts a timer, and
 * when that fires the live screen is told to end its preparation and the popup removes itself.
 */
#include "Classes/play/MissionInfoLayer.h"

#include "Classes/data/KDataBase.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/StringUtil.h"
#include "Classes/play/PlayScreenLink.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/LookActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"

using namespace engine;

namespace {

// Longer than the slides out, which take 0.2 and 0.15 seconds, so both panels are gone before the
// layer is removed.
constexpr float kLeaveDelay = 0.25f;

const char* goalKey(int clearType)
{
    switch (clearType) {
    case CLEARTYPE_SHAPE:
        return "quest_info_shape";
    case CLEARTYPE_COMBO:
        return "quest_info_combo";
    case CLEARTYPE_TUPLE:
        return "quest_info_tuple";
    case CLEARTYPE_ICE:
        return "quest_info_ice";
    case CLEARTYPE_POISON:
        return "quest_info_poison";
    case CLEARTYPE_QUESTION:
        return "quest_info_question";
    case CLEARTYPE_SCORE:
        return "quest_info_score";
    default:
        return nullptr;
    }
}

} // namespace

bool MissionInfoLayer::init()
{
    if (!MenuLayerBase::init())
        return false;
    _pTapMenu = createScreenMask(0, bind(&MissionInfoLayer::btn_click));
    _pTapMenu->setAnchorPoint({0, 0});
    addChild(_pTapMenu, 0);
    _pDimmer = maskPicture(_pTapMenu);
    _pInfoCenter = addSprite("quest_mission_info_center.png", {0.5f, 0.5f}, {160, 294}, 1);
    if (!_pInfoCenter)
        return false;
    // The upper panel's centre lies 37 above the top edge of the lower panel. A lower panel 200
    // high would give 294 + 100 + 37 = 431.
    const float topY = 294 + _pInfoCenter->getContentSize().height / 2 + 37;
    _pInfoTop = addSprite("quest_mission_info_top.png", {0.5f, 0.5f}, {160, topY}, 1);
    if (!_pInfoTop)
        return false;
    const float half = _pInfoTop->getContentSize().height / 2;
    _pLimitIcon = addSprite("quest_mission_info_icon_spirit.png", {0.5f, 0.5f}, {110, half}, 1, _pInfoTop);
    _pLimitLabel = addLabelTTF("x60", 22, Color3B{255, 255, 255}, {0, 0}, {145, 19}, 1, _pInfoTop);
    for (int i = 0; i < kInfoLines; ++i) {
        _pInfoLabel[static_cast<std::size_t>(i)] =
            addLabelTTF(StringUtil::getFormatString("%d. INFO", i + 1), 16, Color3B{255, 255, 255}, {0, 0},
                        {33, 69.0f - 20.0f * static_cast<float>(i)}, 1, _pInfoCenter);
    }
    // A duration of 0 sets the opacity at once, so nothing is visible until onEnter() starts the
    // fade in.
    setFadeOut(this, 0);
    return true;
}

void MissionInfoLayer::setFadeIn(Node* node)
{
    node->runAction(FadeTo::create(0.1f, 255));
    for (const auto& child : node->getChildren())
        setFadeIn(child.get());
}

void MissionInfoLayer::setFadeOut(Node* node, float duration)
{
    // A fade in that is still running would raise the opacity again, so each node drops its
    // actions before it is faded or cleared.
    node->stopAllActions();
    if (duration <= 0)
        node->setOpacity(0);
    else
        node->runAction(FadeTo::create(duration, 0));
    for (const auto& child : node->getChildren())
        setFadeOut(child.get(), duration);
}

void MissionInfoLayer::onEnter()
{
    // This fade to 255 ends after 0.1 seconds. ACT_init() gives the dimmer a longer one to 150,
    // which finishes last and settles its opacity.
    setFadeIn(this);
    ACT_init(true);
    showLimit();
    showGoals();
    MenuLayerBase::onEnter();
}

void MissionInfoLayer::ACT_init(bool in)
{
    // Both panels use the lower panel's width to find their places off the screen. With a width of
    // 300 the upper starts centred at -150 and the lower at 470, on either side of the 320 wide
    // screen.
    const float width = _pInfoCenter->getContentSize().width;
    const Vec2 topHome(160, _pInfoTop->getPositionY());
    const Vec2 centreHome(160, _pInfoCenter->getPositionY());
    _pInfoTop->stopAllActions();
    _pInfoCenter->stopAllActions();
    if (in) {
        _pInfoTop->setPositionX(-width / 2);
        _pInfoCenter->setPositionX(320 + width / 2);
        _pInfoTop->runAction(EaseElasticOut::create(MoveTo::create(0.65f, topHome), 1));
        _pInfoCenter->runAction(EaseElasticOut::create(MoveTo::create(0.75f, centreHome), 1));
        // The stopAllActions() calls above also ended the fades from setFadeIn(), so the panels
        // need new ones or they would stay transparent.
        _pInfoTop->runAction(FadeTo::create(0.1f, 255));
        _pInfoCenter->runAction(FadeTo::create(0.1f, 255));
        if (_pDimmer)
            _pDimmer->runAction(FadeTo::create(0.5f, 150));
        return;
    }
    _pInfoTop->runAction(EaseIn::create(MoveTo::create(0.2f, {-width, topHome.y}), 2));
    _pInfoCenter->runAction(EaseIn::create(MoveTo::create(0.15f, {320 + width, centreHome.y}), 2));
    if (_pDimmer) {
        _pDimmer->stopAllActions();
        _pDimmer->runAction(FadeTo::create(0.2f, 0));
    }
}

void MissionInfoLayer::showLimit()
{
    const MissionInfo* mission = ReadyGameInfo::sharedInstance()->getMissionInfo();
    if (!mission || !_pLimitIcon || !_pLimitLabel)
        return;
    const float half = _pInfoTop->getContentSize().height / 2;
    // Only a time limit swaps the icon's picture and sets it turning. Any other mode keeps the
    // picture from init() and writes the number as a count, such as x30.
    if (mission->getLimitMode() == LIMIT_TIME) {
        if (Sprite* clock = Sprite::create("quest_mission_info_icon_time.png")) {
            _pLimitIcon->setTexture(clock->getTexture());
            _pLimitIcon->setTextureRect(clock->getTextureRect());
        }
        _pLimitIcon->setPosition({95, half});
        _pLimitIcon->runAction(RepeatForever::create(
            Sequence::create(EaseElasticOut::create(RotateBy::create(0.5f, 180), 1), DelayTime::create(0.75f))));
        _pLimitLabel->setString(
            StringUtil::getFormatString("%d%s", mission->getLimitData(), KLocalizedString("text_second").c_str()));
        _pLimitLabel->setPosition({130, 19});
        _pLimitLabel->setColor(Color3B{205, 0, 0});
        return;
    }
    _pLimitIcon->setPosition({110, half});
    _pLimitLabel->setString(StringUtil::getFormatString("x%d", mission->getLimitData()));
    _pLimitLabel->setPosition({145, 19});
    _pLimitLabel->setColor(Color3B{0, 92, 170});
}

void MissionInfoLayer::showGoals()
{
    // Hiding the lines first keeps the placeholder texts from init() out of sight when a stage has
    // fewer than three goals.
    for (LabelTTF* label : _pInfoLabel)
        label->setVisible(false);
    const ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    const MissionInfo* mission = ready->getMissionInfo();
    if (!mission)
        return;
    std::size_t line = 0;
    const auto add = [&](int clearType) {
        // A clear type without a key still takes a numbered line, with no text after the number.
        const char* key = goalKey(clearType);
        LabelTTF* label = _pInfoLabel[line];
        label->setString(StringUtil::getFormatString("%d. %s", static_cast<int>(line + 1),
                                                     key ? KLocalizedString(key).c_str() : ""));
        label->setVisible(true);
        ++line;
    };
    if (mission->getClearType1() != 0)
        add(mission->getClearType1());
    if (mission->getClearType2() != 0)
        add(mission->getClearType2());
    if (mission->getTargetScore(ready->getLevel()) != 0)
        add(CLEARTYPE_SCORE);
}

void MissionInfoLayer::btn_click(Ref*)
{
    // Taps during the slide out are ignored, so the animation and the timer start only once.
    if (m_dismissed)
        return;
    m_dismissed = true;
    log("미션 정보 팝업창 클릭");
    ACT_init(false);
    scheduleOnce(&MissionInfoLayer::btn_clickEnd, kLeaveDelay);
}

void MissionInfoLayer::btn_clickEnd(float)
{
    if (PlayScreenLink* screen = PlayScreenLink::live())
        screen->endPrepareForGame();
    // Removal comes last because it may free this layer.
    removeFromParent(true);
}
