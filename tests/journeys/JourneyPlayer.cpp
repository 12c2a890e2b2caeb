/*
 * Plays the game by touches sent through the driver and reads how it stands from the live layers,
 * the boards in g_Data and the stored preferences. place() is the hub: it names a screen only when
 * that screen is ready for the player, settle() polls it until the name holds, and goOn() picks
 * the next action by it and settles again. The waiting in step, settle and stepUntil goes through
 * frame(), so `onFrame` sees those frames. Layers and boards are looked up afresh in each method,
 * because a tap or a step may replace them.
 */
#include "tests/journeys/JourneyPlayer.h"

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SecurePref.h"
#include "Classes/frontend/DailyRewardLayer.h"
#include "Classes/frontend/EventPopupLayer.h"
#include "Classes/frontend/LayerInputNick.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/play/BoardGeometry.h"
#include "Classes/play/ContinuePopLayerBase.h"
#include "Classes/play/HintGameLayer.h"
#include "Classes/play/MenuLayerOnGameBase.h"
#include "Classes/play/MissionInfoLayer.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/PuzzleLayer_Quest.h"
#include "Classes/play/ResultLayer.h"
#include "Classes/rules/KPuzzleBody_Quest.h"
#include "Classes/rules/KPuzzleBody_SinglePlay.h"
#include "Classes/services/QXHttpRequest.h"
#include "Classes/ui/LayerPopup.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

#include <thread>

namespace journey {
namespace {

using testsupport::Driver;

// Hidden nodes are passed over, so a layer that exists but is not shown counts as absent. The
// first hit wins, unlike in topPopup.
template <class T> T* shown(const Driver& d)
{
    for (T* node : d.findAll<T>())
        if (Driver::isShown(node))
            return node;
    return nullptr;
}

// The board is the player's when it takes a touch: idle, unlocked, no message pending, no reveal running.
template <class Screen> bool boardWaits(Screen* screen)
{
    // The null test comes first, so the rest may use the screen freely. The body's own state is
    // not looked at here: place() compares it with PZSTATE_IDLE.
    return screen && !(screen->body()->m_nFlags & PZBODY_LOCKED) && g_MsgManager.IsEmpty() &&
           screen->boardView()->revealCount() == 0;
}

// For each mode, the mission level, a colon and the stars of stages 0 and 1. A store with none of
// these keys gives "0:0,0 0:0,0".
std::string starsText()
{
    SecurePref* store = SecurePref::sharedInstance();
    std::string out;
    for (int mode : {GAMEMODE_NORMAL, GAMEMODE_QUEST}) {
        out += std::to_string(store->getIntegerForKey("MyMissionLevel_" + std::to_string(mode), 0)) + ":";
        for (int stage : {0, 1})
            out += std::to_string(store->getIntegerForKey(
                       "Mission" + std::to_string(mode) + "Level" + std::to_string(stage) + "_Star", 0)) +
                   (stage == 0 ? "," : " ");
    }
    // Drops the space after the last mode. Two modes are always written, so the text is never
    // empty here.
    return out.substr(0, out.size() - 1);
}

// `board` must be the geometry of the board that the hint came from, since it turns the hint's
// cells into points on the screen. True means that both cells were tapped, not that the swap was
// played; goOn checks that.
bool tapHint(Driver& d, const BoardGeometry& board, stHintArray& hint)
{
    if (hint.count < 1)
        return false;
    const auto& move = hint.entry[0];
    d.tap(Driver::toView(board.centre(static_cast<float>(move.x1), static_cast<float>(move.y1))));
    d.tap(Driver::toView(board.centre(static_cast<float>(move.x2), static_cast<float>(move.y2))));
    return true;
}

} // namespace

// False also for a null node, a node that is no sprite and a frame name the cache does not know,
// so it does not prove that another frame is shown.
bool showsFrame(const engine::Node* node, const std::string& frame)
{
    auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    engine::SpriteFrame* wanted = engine::SpriteFrameCache::instance().getSpriteFrameByName(frame);
    return sprite && wanted && sprite->isFrameDisplayed(wanted);
}

void Player::frame()
{
    if (QXHttpRequest::inFlightCount() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    d.frames(1);
    if (onFrame)
        onFrame();
}

void Player::step(float seconds)
{
    // Rounds up to whole frames: any time above zero runs at least one, and zero runs none.
    for (float t = 0; t < seconds; t += Driver::kFrame)
        frame();
}

// Layers are asked before the boards, so that a board still held in g_Data is not reported as
// playable beneath a popup. A result or an offer that is shown but not ready gives "" at once and
// does not fall through to the later tests.
std::string Player::place() const
{
    if (auto* result = shown<ResultLayer>(d))
        return Driver::isShown(result->getButtonMenu()) ? "result" : "";
    if (auto* offer = shown<ContinuePopLayerBase>(d))
        return offer->getNumberOfRunningActions() == 0 ? "continue" : "";
    if (shown<LayerInputNick>(d))
        return "register";
    // The nickname popup is a LayerPopup too, so its own test has to stand above this one or
    // "register" would never be reported.
    if (shown<LayerPopup>(d) || shown<HintGameLayer>(d) || shown<MissionInfoLayer>(d))
        return "";
    if (PuzzleLayer* classic = g_Data._pPuzzleLayer) {
        if (!boardWaits(classic) || classic->body()->m_sState != PZSTATE_IDLE)
            return "";
        return "classic L" + std::to_string(ReadyGameInfo::sharedInstance()->getOldLevelValue()) + " M" +
               std::to_string(classic->body()->getMovePoint());
    }
    if (PuzzleLayer_Quest* quest = g_Data._pPuzzleLayerQuest) {
        if (!boardWaits(quest) || !quest->body()->m_bPlaying || quest->body()->m_sState != PZSTATE_IDLE)
            return "";
        // Stages count from 0 and are shown from 1: stage 0 with five moves left is "quest S1 M5".
        // As the moves are part of the text, playing one normally changes the place.
        return "quest S" + std::to_string(ReadyGameInfo::sharedInstance()->getStage() + 1) + " M" +
               std::to_string(quest->body()->getMovePoint());
    }
    if (auto* menu = d.find<MainMenuLayer>(); menu && menu->isMenuReady())
        return "menu";
    return "";
}

Observed Player::observe() const
{
    GameStat* stat = LoginInfo::sharedInstance()->getGameStat();
    return {{"gold", std::to_string(stat->getGoldCount())},     {"gems", std::to_string(stat->getGemCount())},
            {"hearts", std::to_string(stat->getRemainHeart())}, {"stars", starsText()},
            {"quest_open", stat->getQuestOpened() ? "1" : "0"}, {"place", place()}};
}

bool Player::settle(float seconds)
{
    std::string last;
    float same = 0;
    for (float t = 0; t < seconds; t += 0.1f) {
        // The picture hint before a classic level and the quest's mission popup wait for a tap.
        if (declineLessons()) {
        } else if (auto* page = shown<HintGameLayer>(d)) {
            // Only the page's own menu is searched, so an item elsewhere is not tapped by mistake.
            // If the menu or its item is not up yet, the next round looks again.
            engine::Node* menu = page->getChildByTag(HintGameLayer::kMenuTag);
            if (auto* start = menu ? d.find<engine::MenuItem>(menu) : nullptr; start && Driver::isShown(start))
                d.tap(start);
        } else if (auto* mission = shown<MissionInfoLayer>(d); mission && mission->getNumberOfRunningActions() == 0) {
            d.tap({160, 300});
        }
        const std::string now = place();
        // The first sight of a place counts as 0, and each equal sight 0.1 s later adds 0.1, so
        // about ten in a row make the second. A busy moment or another place starts the count
        // again.
        same = (!now.empty() && now == last) ? same + 0.1f : 0;
        if (same >= 1.0f)
            return true;
        last = now;
        step(0.1f);
    }
    return false;
}

// There is no early return: each later hit replaces the one before, so the last shown popup in
// findAll's order is taken.
LayerPopup* Player::topPopup() const
{
    LayerPopup* top = nullptr;
    for (LayerPopup* popup : d.findAll<LayerPopup>())
        if (Driver::isShown(popup))
            top = popup;
    return top;
}

// The popup is known by its text, not by its class. While it is still moving this returns false,
// and settle tries again on its next round.
bool Player::declineLessons()
{
    LayerPopup* popup = topPopup();
    if (!popup || popup->getNumberOfRunningActions() != 0 ||
        !d.findLabel(KLocalizedString("alert_need_tutorial"), popup))
        return false;
    return answer(POPUP_RESULT_CANCEL);
}

// A button carries its result code as its tag. Only the top popup is searched, so a button with
// the same tag in another popup is not hit.
bool Player::answer(int result)
{
    LayerPopup* popup = topPopup();
    if (!popup)
        return false;
    for (engine::Node* node : d.nodes(popup)) {
        auto* item = dynamic_cast<engine::MenuItem*>(node);
        if (item && item->getTag() == result && Driver::isShown(item))
            return d.tap(item);
    }
    return false;
}

bool Player::passTitle(bool resume, bool* offered, const std::string& nickname)
{
    const std::string question = KLocalizedString("alert_resume_game");
    bool typed = false;
    // The title is looked at every 0.1 s, with at most one popup handled each time. The steps go
    // on until both 10 s of game time and 60 s of real time are used up.
    return stepUntil(
        [&] {
            LayerPopup* popup = topPopup();
            if (popup && popup->getNumberOfRunningActions() == 0) {
                if (dynamic_cast<LayerInputNick*>(popup) && nickname.empty())
                    return true;
                if (dynamic_cast<LayerInputNick*>(popup) && !typed) {
                    // Set only by a tap that worked, so a failed one is tried again, while a popup
                    // slow to close does not get the nickname twice.
                    typed = d.tap(d.find<engine::EditBox>(popup));
                    d.type(nickname);
                    d.pressReturn();
                    step(0.2f);
                    answer(POPUP_RESULT_OK);
                } else if (dynamic_cast<EventPopupLayer*>(popup)) {
                    d.back();
                } else if (dynamic_cast<DailyRewardLayer*>(popup)) {
                    step(0.5f);
                    answer(POPUP_RESULT_OK);
                } else if (d.findLabel(question, popup)) {
                    // Only ever set to true, so the caller must start it at false.
                    if (offered)
                        *offered = true;
                    answer(resume ? POPUP_RESULT_OK : POPUP_RESULT_CANCEL);
                }
            }
            // It is enough that a board or the menu exists. It may not be ready for a touch yet,
            // which is what settle() waits for.
            return g_Data._pPuzzleLayer || g_Data._pPuzzleLayerQuest || d.find<MainMenuLayer>();
        },
        10, 60);
}

int Player::movesMade() const
{
    if (PuzzleLayer* classic = g_Data._pPuzzleLayer)
        return classic->body()->m_nMoveCount;
    if (PuzzleLayer_Quest* quest = g_Data._pPuzzleLayerQuest)
        return quest->body()->m_nMoveCount;
    return 0;
}

// The board's own MakeHint picks the move. The classic board is asked first, as in place() and
// movesMade(), so the three agree on which board is live.
bool Player::swap()
{
    stHintArray hint;
    if (PuzzleLayer* classic = g_Data._pPuzzleLayer) {
        classic->body()->MakeHint(hint);
        return tapHint(d, BoardGeometry::classic(), hint);
    }
    if (PuzzleLayer_Quest* quest = g_Data._pPuzzleLayerQuest) {
        quest->body()->MakeHint(hint);
        return tapHint(d, BoardGeometry::quest(), hint);
    }
    return false;
}

bool Player::useItem()
{
    auto* bar = d.find<MenuLayerOnGameBase>();
    // Without a play bar the loop ends before its first round. A slot with no button, or with a
    // hidden one, is passed over.
    for (int slot = 0; bar && slot < 4; ++slot)
        if (engine::MenuItemSprite* button = bar->getItemButton(slot); button && Driver::isShown(button))
            return d.tap(button);
    return false;
}

bool Player::answerContinue(bool yes)
{
    auto* offer = shown<ContinuePopLayerBase>(d);
    return offer && d.tap(yes ? offer->getYesButton() : offer->getNoButton());
}

bool Player::tapResultButton(bool last)
{
    auto* result = shown<ResultLayer>(d);
    // The test for no buttons must come before front() and back(), which are undefined on an empty
    // list. With a single button both give the same one.
    if (!result || !Driver::isShown(result->getButtonMenu()) || result->getButtonMenu()->getChildren().empty())
        return false;
    const auto& buttons = result->getButtonMenu()->getChildren();
    return d.tap(last ? buttons.back().get() : buttons.front().get());
}

// At the menu and at the nickname prompt it returns true without a touch. Elsewhere the tap must
// land, the game must settle and the place must have changed; a busy game, with place "", gives
// false.
bool Player::goOn()
{
    const std::string at = place();
    if (at == "menu")
        return true;
    if (at == "continue") {
        const int gems = LoginInfo::sharedInstance()->getGameStat()->getGemCount();
        return answerContinue(gems > 0) && settle() && place() != "continue";
    }
    if (at == "result")
        return tapResultButton() && settle() && place() != "result";
    if (at.rfind("classic", 0) == 0 || at.rfind("quest", 0) == 0) {
        // A gathered spirit gives the move back, so the moves made tell that the swap was played.
        const int made = movesMade();
        // If a move at "classic L2 M8" is given back, the place reads the same again, but the
        // count has gone from, say, 3 to 4. If the move ends the game and the board is gone,
        // movesMade() falls to 0 and the changed place tells instead.
        return swap() && settle() && (movesMade() > made || place() != at);
    }
    // A new player still choosing a nickname: the title waits for it.
    return at == "register";
}

} // namespace journey
