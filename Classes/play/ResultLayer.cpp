/*
 * Shows how a level or stage ended and carries out the player's next step. init builds the screen
 * from the figures in g_Data, starts the banner and reports the score; onEnter then brings in the
 * panel. A tapped button passes a busy flag and, in quest play, a heart check; carryOut then
 * stores an action code, fades the layer and leads through CallPlay and a short delay to doEnd,
 * which directs the play screen and removes the layer. g_Data is shared and changed here: quest
 * gold is multiplied, gems are cleared once announced, and going home drops the saved game.
 */
#include "Classes/play/ResultLayer.h"

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SaveGame.h"
#include "Classes/data/StringUtil.h"
#include "Classes/play/HeartRefillOffer.h"
#include "Classes/play/PlayScreenLink.h"
#include "Classes/play/PlayTags.h"
#include "Classes/services/EventDispatcher.h"
#include "Classes/services/ProtocolSetScore.h"
#include "Classes/ui/LayerPopup.h"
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
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

#include <array>

using namespace engine;

namespace {

// In seconds. The banner has landed by 0.2 + 0.5 = 0.7 and the panel has settled by 0.75 + 0.5 =
// 1.25, so the stars come after both.
constexpr float kFirstStarAt = 1.65f;
constexpr float kNoStarEndAt = 0.75f;
// Equal to the fade of kFadeTenths (2 tenths = 0.2 s), so the layer is removed as it turns
// invisible. Lengthen the fade alone and the layer vanishes while still partly visible.
constexpr float kEndDelay = 0.2f;
constexpr float kQuestNextEndDelay = 0.5f;
constexpr int kFadeTenths = 2;
constexpr int kPopupZ = 100;
constexpr std::uint8_t kDisabledOpacity = 128;
// Positions inside the banner, not on the screen. The size of this array also caps how many stars
// are shown.
constexpr std::array<Vec2, 3> kStarPlaces = {Vec2(103, 38), Vec2(152, 34), Vec2(201, 30)};

} // namespace

// m_action starts as the result code and is overwritten with a kAction code by carryOut; m_result
// keeps the result for addButtons. Stage and level are copied now, so the title and the report
// stay with the finished level if ReadyGameInfo changes later. The stage is stored from 0 and
// shown from 1.
ResultLayer::ResultLayer(int startKind, eRESULT result, int value)
    : m_startKind(startKind), m_action(result), m_value(value), m_result(result)
{
    const ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    m_stageNumber = ready->getStage() + 1;
    m_level = ready->getLevel();
}

// The layer is autoreleased, so the caller has to add it to a parent to keep it. Null means init
// failed, for example because the panel picture could not be made.
ResultLayer* ResultLayer::create(int startKind, eRESULT result, int value)
{
    auto* layer = new ResultLayer(startKind, result, value);
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ResultLayer::isQuest() const
{
    return m_startKind == PLAY_START_QUEST_NEW || m_startKind == PLAY_START_QUEST_RESUME;
}

bool ResultLayer::init()
{
    if (!BaseModeLayer::init())
        return false;
    addChild(createScreenMask(200), 0);
    m_panel = addSprite("common_popup_bg_big.png", {0.5f, 0}, {160, 81}, 1);
    if (!m_panel)
        return false;
    // Has to come before addRows, which prints the gold: 50 with a value of 3 shows as 150. The
    // shared figure is scaled in place, so init may run only once per result. A value of 0 or less
    // leaves the gold unchanged.
    if (isQuest() && m_value >= 1)
        g_Data._nResultGold *= m_value;
    addRows();
    addButtons();
    addLabelTTF(getTitle(), 20, Color3B{255, 255, 0}, {0.5f, 0.5f}, {160, 296}, 1, m_panel);
    placeButtons();
    grantAndReport();
    return true;
}

void ResultLayer::addRows()
{
    const int moves = g_Data._nResultMoves;
    // A level that ended without a move would divide by zero, so it shows 0. The division drops
    // the fraction: 1000 points in 3 moves give 333.
    const int average = moves < 1 ? 0 : g_Data._nResultScore / moves;
    const struct
    {
        float y;
        const char* caption;
        int value;
        Color3B colour;
    } rows[] = {{245, "text_score", g_Data._nResultScore, Color3B{0, 107, 56}},
                {222, "text_move_turns", moves, Color3B{0, 98, 160}},
                {199, "text_average_score", average, Color3B{99, 26, 0}},
                {176, "text_tuple_count", g_Data._nResultTuples, Color3B{156, 1, 201}},
                {153, "text_combo_count", g_Data._nResultCombos, Color3B{99, 26, 0}},
                {121, "text_gold_reward", g_Data._nResultGold, Color3B{171, 0, 0}}};
    for (const auto& row : rows) {
        addLabelTTF(KLocalizedString(row.caption), 14, row.colour, {0, 0.5f}, {53, row.y}, 1, m_panel);
        // Anchored at its right edge, so figures of different lengths line up at x 266.
        addLabelTTF(insertComma3Digit(row.value), 14, row.colour, {1, 0.5f}, {266, row.y}, 1, m_panel);
    }
    addSprite("common_popup_dot_line.png", {0.5f, 0}, {160, 136}, 1, m_panel);
}

void ResultLayer::addButtons()
{
    m_buttonMenu = Menu::create();
    m_buttonMenu->setPosition({0, 0});
    m_panel->addChild(m_buttonMenu, 2);
    // The localized string is itself the file name, so each language can have its own picture. A
    // button that cannot be made is left out of the menu and comes back as null, which callers
    // must check before using it.
    const auto add = [this](const char* picture, void (ResultLayer::*fn)(Ref*)) {
        const std::string file = KLocalizedString(picture);
        MenuItemSprite* button = CreateMenuItemFileName(file, file, fn);
        if (button)
            m_buttonMenu->addChild(button);
        return button;
    };
    // The order of the add calls decides the places: placeButtons goes by child index, the first
    // button left and the second right.
    switch (m_result) {
    case RESULT_LEVEL_CLEAR:
        ACT_Complete();
        add("btn_game_next.png", &ResultLayer::callPlayAct);
        break;
    case RESULT_STAGE_CLEAR:
        ACT_StageClear(m_value);
        add("common_popup_home.png", &ResultLayer::callPlayActHome);
        if (isQuest()) {
            MenuItemSprite* next = add("btn_game_next.png", &ResultLayer::callPlayAct);
            if (next && ReadyGameInfo::sharedInstance()->isLastStage()) {
                next->setEnabled(false);
                next->setOpacity(kDisabledOpacity);
            }
        }
        // Kept hidden until ACT_onEnterEnd, which ACT_StageClear schedules for when the stars are
        // done.
        m_buttonMenu->setVisible(false);
        break;
    case RESULT_LEVEL_FAIL:
    case RESULT_GAME_OVER:
        // Quest play always offers a retry, as its price is a heart taken on the tap. The other
        // modes need a life left; without one, Home is the only button and gets centred.
        if (ReadyGameInfo::sharedInstance()->getGameMode() == GAMEMODE_QUEST || g_Data._nLifeLeft > 0)
            add("common_popup_retry.png", &ResultLayer::callPlayActRetry);
        add("common_popup_home.png", &ResultLayer::callPlayActHome);
        ACT_GameOver();
        break;
    }
}

// Needs the menu filled by addButtons. A single button is centred, two share the row, and an empty
// menu is left alone.
void ResultLayer::placeButtons()
{
    const auto& buttons = m_buttonMenu->getChildren();
    if (buttons.size() == 1) {
        buttons[0]->setPosition({160, 58});
        return;
    }
    if (buttons.size() >= 2) {
        buttons[0]->setPosition({84, 58});
        buttons[1]->setPosition({234, 58});
    }
}

void ResultLayer::grantAndReport()
{
    // The gold and gems of a level or stage were stored with the clear.
    const GameMode mode = ReadyGameInfo::sharedInstance()->getGameMode();
    // A stage number is sent only when a whole stage is at stake: each hard or quest level, or the
    // last level of a stage in the other modes. With stage index 2, that last level reports 3 and
    // the earlier ones report 0.
    const bool staged = mode == GAMEMODE_HARD || mode == GAMEMODE_QUEST || m_level == ReadyGameInfo::kLevelsPerStage;
    const int levelCode = staged ? m_stageNumber : 0;
    log("mode(%d), score(%d), oneScore(%d), level(%d)", static_cast<int>(mode), g_Data._nResultScore,
        g_Data._nResultBestMove, levelCode);
    ProtocolSetScore::reportScore(mode, g_Data._nResultScore, g_Data._nResultBestMove, levelCode);
}

// Stage index 2 at level 4 ends in "III-4" in the normal and easy modes; the hard mode shows the
// numeral alone, and quests use a plain number.
std::string ResultLayer::getTitle() const
{
    if (isQuest())
        return StringUtil::getFormatString("QUEST Level %d", m_stageNumber);
    const GameMode mode = ReadyGameInfo::sharedInstance()->getGameMode();
    const std::string roman = StringUtil::getRomaNum(m_stageNumber);
    if (mode == GAMEMODE_HARD)
        return StringUtil::getFormatString("%s  %s", KLocalizedString("sHard").c_str(), roman.c_str());
    const std::string name = KLocalizedString(mode == GAMEMODE_NORMAL ? "sNormal" : "sEasy");
    return StringUtil::getFormatString("%s  %s-%d", name.c_str(), roman.c_str(), m_level);
}

void ResultLayer::addBanner(const std::string& picture, float drop)
{
    Sprite* banner = addSprite(picture, {0.5f, 1}, {160, 568}, 3);
    if (!banner)
        return;
    // The anchor is the top edge, so adding the height puts the whole banner just above y 568. It
    // then falls by drop and bounces 25 further: a drop of -142 ends 167 below the start.
    banner->setPositionY(568 + banner->getContentSize().height);
    banner->runAction(Sequence::create(EaseSineIn::create(MoveBy::create(0.2f, {0, drop})),
                                       EaseElasticOut::create(MoveBy::create(0.5f, {0, -25}))));
}

void ResultLayer::ACT_Complete()
{
    addBanner("puzzle_result_complete.png", -116);
}

void ResultLayer::ACT_GameOver()
{
    addBanner("puzzle_result_gameover.png", -117);
}

// Chains the stars by a running start time t and ends with ACT_onEnterEnd at the final t. Without
// stars to show, a starred mode ends at 1.65 s and an unstarred one at 0.75 s.
void ResultLayer::ACT_StageClear(int stars)
{
    const GameMode mode = ReadyGameInfo::sharedInstance()->getGameMode();
    const bool starred = isQuest() || mode == GAMEMODE_HARD;
    const char* picture = isQuest()               ? "puzzle_result_levelclear.png"
                          : mode == GAMEMODE_HARD ? "puzzle_result_stageclear.png"
                                                  : "puzzle_result_stageclear_nostar.png";
    addBanner(picture, -142);
    float t = starred ? kFirstStarAt : kNoStarEndAt;
    // Picks up the banner as the last child, so nothing may be added to this layer between
    // addBanner and here.
    Node* banner = getChildren().empty() ? nullptr : getChildren().back().get();
    for (int i = 0; starred && banner && i < stars && i < static_cast<int>(kStarPlaces.size()); ++i) {
        Sprite* star =
            addSprite("puzzle_result_star.png", {0.5f, 0.5f}, kStarPlaces[static_cast<std::size_t>(i)], 1, banner);
        if (!star)
            continue;
        star->setOpacity(0);
        star->setScale(2);
        // The star starts invisible at double size, shrinks to 1.5 while fading in, then springs
        // to its normal size.
        star->runAction(Sequence::create(
            DelayTime::create(t), EaseIn::create(Spawn::create(ScaleTo::create(0.3f, 1.5f), FadeIn::create(0.3f)), 2),
            EaseElasticOut::create(ScaleTo::create(0.5f, 1))));
        // Runs beside the sequence above. At t + 0.4 the 0.3 s fade-in is over and the spring has
        // begun, so sound and sparkle meet the impact.
        star->runAction(
            Sequence::create(DelayTime::create(t + 0.4f),
                             CallFuncN::create(SoundManager::sharedSoundManager(), &SoundManager::playWavDelay,
                                               SoundManager::soundData(WAV_STAR)),
                             CallFuncN::create(this, &ResultLayer::ACT_Particle)));
        // The gaps shrink by 0.15 s: three stars start at 1.65, 2.4 and 3.0 s, and the end step
        // follows at 3.45 s.
        t += 0.75f - 0.15f * static_cast<float>(i);
    }
    runAction(Sequence::create(DelayTime::create(t), CallFunc::create(this, &ResultLayer::ACT_onEnterEnd)));
}

void ResultLayer::ACT_Particle(Node* star)
{
    ParticleSystem* sparkle = ParticleSystem::create("particle_star_on.plist");
    if (!sparkle)
        return;
    sparkle->setStartSize(sparkle->getStartSize() * 1.5f);
    sparkle->setEndSize(sparkle->getEndSize() * 1.5f);
    sparkle->setStartSizeVar(sparkle->getStartSizeVar() * 2);
    sparkle->setEndSizeVar(sparkle->getEndSizeVar() * 2);
    sparkle->setSpeed(sparkle->getSpeed() * 2);
    sparkle->setSpeedVar(sparkle->getSpeedVar() * 3);
    const Size size = star->getContentSize();
    // Placed in the star's own coordinates, at its centre, because the sparkle becomes its child
    // and follows its scale.
    sparkle->setPosition({size.width / 2, size.height / 2});
    star->addChild(sparkle);
}

// Hides the panel for 0.75 s so that the banner lands first, then shows it springing from 0.7 to
// full size.
void ResultLayer::onEnter()
{
    m_panel->setVisible(false);
    m_panel->setScale(0.7f);
    m_panel->runAction(
        Sequence::create(DelayTime::create(0.75f), Show::create(), EaseElasticOut::create(ScaleTo::create(0.5f, 1))));
    BaseModeLayer::onEnter();
}

void ResultLayer::ACT_onEnterEnd()
{
    // The gems were stored with the clear; the popup only tells of them.
    if (g_Data._nResultGem > 0) {
        const std::string text =
            StringUtil::getFormatString(KLocalizedString("result_getGems_popup_msg").c_str(), g_Data._nResultGem);
        LayerPopup* popup = LayerPopup::createOK(KLocalizedString("txt_notice.png"), text);
        popup->setPopupHandler(this, &ResultLayer::onExitPopup);
        addChild(popup, kPopupZ);
        // Cleared only after the text has been formatted with it, and so that the same gems are
        // not announced twice.
        g_Data._nResultGem = 0;
    }
    m_buttonMenu->setVisible(true);
}

// Outside quest play this answers true without touching the hearts. In quest play a true answer
// means that a heart has already been spent.
bool ResultLayer::takeHeart(bool retry)
{
    if (!isQuest() || LoginInfo::sharedInstance()->decreaseHeartForNewGame())
        return true;
    // Releases the lock taken by the tap. The popup's handler repeats the tap through callPlayAct
    // or callPlayActRetry, which would otherwise return at once.
    m_bBusy = 0;
    askHeartRefill(*this)->setPopupHandler(this,
                                           retry ? &ResultLayer::onChargePotionRetry : &ResultLayer::onChargePotion);
    return false;
}

void ResultLayer::onChargePotion(LayerPopup* popup)
{
    chargePotion(*popup, false);
}

void ResultLayer::onChargePotionRetry(LayerPopup* popup)
{
    chargePotion(*popup, true);
}

// After a refill the whole button handler runs again, so the heart is still taken by takeHeart. If
// the refill fails, the player is asked about buying gems and has to tap the button again later.
void ResultLayer::chargePotion(const LayerPopup& popup, bool retry)
{
    if (popup.getPopupResult() != POPUP_RESULT_OK)
        return;
    if (!refillHearts()) {
        askToBuyGems(*this)->setPopupHandler(this, &ResultLayer::onBuyGemPopupResult);
        return;
    }
    if (retry)
        callPlayActRetry(nullptr);
    else
        callPlayAct(nullptr);
}

void ResultLayer::onBuyGemPopupResult(LayerPopup* popup)
{
    if (popup->getPopupResult() == POPUP_RESULT_OK)
        EventDispatcher::sharedInstance()->dispatchEvent(EVENT_QUEST_SHOP);
}

void ResultLayer::callPlayAct(Ref*)
{
    if (m_bBusy)
        return;
    // Set before the heart check and left set once an action is under way, so a second tap during
    // the fade cannot spend another heart or start another action.
    m_bBusy = 1;
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    if (!takeHeart(false))
        return;
    carryOut(isQuest() ? kActionNextQuest : kActionNextClassic);
}

void ResultLayer::callPlayActRetry(Ref*)
{
    if (m_bBusy)
        return;
    m_bBusy = 1;
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    if (!takeHeart(true))
        return;
    carryOut(kActionRetry);
}

void ResultLayer::callPlayActHome(Ref*)
{
    if (m_bBusy)
        return;
    m_bBusy = 1;
    SoundManager::sharedSoundManager()->playWav(WAV_TOUCH_01);
    carryOut(kActionHome);
}

void ResultLayer::carryOut(int action)
{
    m_action = action;
    runAction(CallFunc::create(this, &ResultLayer::CallPlay));
    ACT_FadeOut(this, kFadeTenths);
}

// Gives every node below its own fade by walking the tree, rather than relying on the parent's
// opacity to reach the children.
void ResultLayer::ACT_FadeOut(Node* node, int tenths)
{
    node->runAction(FadeTo::create(static_cast<float>(tenths) / 10, 0));
    for (const auto& child : node->getChildren())
        ACT_FadeOut(child.get(), tenths);
}

// First half of the chosen action, run while the layer fades. Both next actions let the play
// screen begin its completion step here and turn the page in doEnd; only the quest one waits 0.5 s
// instead of 0.2.
void ResultLayer::CallPlay()
{
    PlayScreenLink* screen = PlayScreenLink::live();
    float delay = kEndDelay;
    if (screen && (m_action == kActionNextClassic || m_action == kActionNextQuest))
        screen->doLevelCompleteBegin();
    // A quest retry restarts here, behind the fading layer; a classic retry waits for levelRetry
    // in doEnd. The isQuestScreen tests in both places keep a retry from running twice.
    if (screen && m_action == kActionRetry && screen->isQuestScreen()) {
        screen->set_Life(2);
        screen->restartGame(false);
    }
    if (m_action == kActionNextQuest)
        delay = kQuestNextEndDelay;
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create(this, &ResultLayer::doEnd)));
}

void ResultLayer::doEnd()
{
    // Asked for again rather than carried over from CallPlay, since the screen may have gone
    // during the delay. Without one, the layer just removes itself.
    PlayScreenLink* screen = PlayScreenLink::live();
    if (screen) {
        switch (m_action) {
        case kActionNextClassic:
        case kActionNextQuest:
            screen->runPageTurn();
            break;
        case kActionRetry:
            if (!screen->isQuestScreen())
                screen->levelRetry();
            break;
        case kActionHome:
            // No game is left to resume.
            g_Data._bExistSaveGame = 0;
            // Saved after the flag is cleared; in the other order the stored data would still
            // claim a game to resume.
            MyData_SaveGame();
            screen->leaveForMainMenu(ReadyGameInfo::sharedInstance()->getGameMode());
            break;
        default:
            break;
        }
    }
    removeFromParent(true);
}
