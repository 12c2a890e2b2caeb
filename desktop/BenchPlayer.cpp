/*
 * Plays a set number of hard games through the real screens and measures how long the frames take.
 * Each frame, beforeFrame does one thing at most: deliver a waiting touch, count down to the next
 * game, play, or find the way to the menu. Taps are queued, not sent at once, so their effect
 * shows only in later frames. afterFrame must follow beforeFrame, because it files the time under
 * the busy flag set there. The run ends with one report, after the last game or when a game is
 * stuck.
 */
#include "desktop/BenchPlayer.h"

#include "Classes/data/GameMode.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/frontend/LayerInputNick.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/play/BoardGeometry.h"
#include "Classes/play/BoardView.h"
#include "Classes/play/HintGameLayer.h"
#include "Classes/play/PlayTags.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/ui/LayerPopup.h"
#include "engine/director/Director.h"
#include "engine/input/BackKeyDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Visibility.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace desktop {
namespace {

constexpr int kFramesBetweenGames = 60;
// A game that makes no move for this long is stuck: the run ends, short of its games.
constexpr int kStuckFrames = 60 * 60;
constexpr const char* kNickname = "Bench";
// Press and release carry the same id, so that they belong to one touch.
constexpr int kTouchId = 1;
// A popup that was answered takes a few frames to go.
constexpr int kFramesPerAnswer = 30;

/// The first node of the type under `root` (the running scene when null) that a player can see.
template <class T> T* findShown(const engine::Node* root = nullptr)
{
    if (!root)
        root = engine::Director::instance().getRunningScene();
    if (!root)
        return nullptr;
    // Searches depth first, testing a child before its own children. A hidden child is skipped
    // with all that lies below it, and the root itself is never returned.
    for (const auto& child : root->getChildren()) {
        if (!child->isVisible())
            continue;
        if (auto* found = dynamic_cast<T*>(child.get()))
            return found;
        if (T* below = findShown<T>(child.get()))
            return below;
    }
    return nullptr;
}

/// The shown menu item of the tag under `root`.
engine::MenuItem* itemTagged(const engine::Node* root, int tag)
{
    for (const auto& child : root->getChildren()) {
        if (!child->isVisible())
            continue;
        // The type is tested as well as the tag, so another kind of node with the same number is
        // passed over.
        auto* item = dynamic_cast<engine::MenuItem*>(child.get());
        if (item && item->getTag() == tag)
            return item;
        if (engine::MenuItem* below = itemTagged(child.get(), tag))
            return below;
    }
    return nullptr;
}

// Sorts its own copy, leaving the caller's samples in frame order. The rank is rounded down: with
// 10 values, 0.9 gives 8.1 and so index 8. The fraction must lie from 0 to 1 to stay inside the
// list; an empty list gives 0.
double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1))];
}

// An offer to continue counts as an end too, so the bench never takes one.
bool hasEnded(std::int16_t result)
{
    return result == PZRESULT_CLEARED || result == PZRESULT_LEVELFAIL || result == PZRESULT_GAMEOVER ||
           result == PZRESULT_CONTINUE;
}

} // namespace

// atoi gives 0 for text that is no number, so an unset, unreadable, zero or negative value all
// mean no bench player, returned as null.
std::unique_ptr<BenchPlayer> BenchPlayer::fromEnvironment()
{
    const char* value = std::getenv(kGamesVariable);
    const int games = value ? std::atoi(value) : 0;
    return games > 0 ? std::make_unique<BenchPlayer>(games) : nullptr;
}

BenchPlayer::BenchPlayer(int games) : m_games(games) {}

bool BenchPlayer::finished() const
{
    return m_reported;
}

void BenchPlayer::beforeFrame()
{
    // Only play() sets this again, so frames that deliver a touch, wait between games or pass
    // through the menus are not counted as busy.
    m_busy = false;
    // One event a frame puts press and release in different frames; a swap of two taps takes four.
    // Returning here also keeps play() from asking for another hint while touches still wait.
    if (!m_touches.empty()) {
        const TouchEvent touch = m_touches.front();
        m_touches.erase(m_touches.begin());
        engine::TouchDispatcher::instance().handle(touch.down ? engine::TouchDispatcher::Phase::Began
                                                              : engine::TouchDispatcher::Phase::Ended,
                                                   kTouchId, {touch.x, touch.y});
        return;
    }
    // A negative value means no countdown is running. Set to 60, it reaches -1 on the 61st call,
    // which starts the game.
    if (m_framesLeftToNext >= 0) {
        if (--m_framesLeftToNext < 0)
            startGame();
        return;
    }
    if (m_inGame)
        play();
    else if (findShown<MainMenuLayer>())
        startGame();
    else
        reachMenu();
}

void BenchPlayer::afterFrame(double workSeconds)
{
    m_allFrames.push_back(workSeconds);
    if (m_busy)
        m_busyFrames.push_back(workSeconds);
}

void BenchPlayer::reachMenu()
{
    // A new player gives a nickname first, once; the popup stays until the server has it.
    if (auto* nickname = findShown<LayerInputNick>()) {
        auto* box = findShown<engine::EditBox>(nickname);
        engine::MenuItem* ok = itemTagged(nickname, POPUP_RESULT_OK);
        // Once the name is sent, this only waits for the popup to go, so the nickname is not sent
        // twice.
        if (m_signInSent || !box || !ok)
            return;
        box->setText(kNickname);
        tap(ok);
        m_signInSent = true;
        return;
    }
    // Then the notices of the day: OK where there is one, else the back key, once each has come to rest.
    auto* popup = findShown<LayerPopup>();
    // The counter stands last in the test, so it rises only while a popup is shown and at rest;
    // the 30th such frame gives the answer.
    if (!popup || popup->getNumberOfRunningActions() > 0 || ++m_framesSinceAnswer < kFramesPerAnswer)
        return;
    m_framesSinceAnswer = 0;
    if (engine::MenuItem* ok = itemTagged(popup, POPUP_RESULT_OK))
        tap(ok);
    else
        engine::BackKeyDispatcher::instance().dispatchBackKey();
}

void BenchPlayer::startGame()
{
    // Games are counted when they end, so this is reached with the full number played and closes
    // the run.
    if (m_played >= m_games) {
        report();
        return;
    }
    ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    // The same stage is chosen each time, with no items, which keeps the games of a run
    // comparable.
    ready->selectMissionStage(GAMEMODE_HARD, 0);
    ready->clearChooseItems();
    engine::Director::instance().replaceScene(
        PuzzleLayer::scene(PLAY_START_NEW, ready->getOldLevelValue(), SUBLAYER_SELECT_MODE));
    m_inGame = true;
    m_framesSinceMove = 0;
}

void BenchPlayer::play()
{
    PuzzleLayer* layer = g_Data._pPuzzleLayer;
    // After the scene change the layer may not be there or running yet; such frames are left out
    // of the busy ones.
    if (!layer || !layer->isRunning())
        return;
    KPuzzleBody_SinglePlay* body = layer->body();
    if (hasEnded(body->m_sResultState)) {
        ++m_played;
        std::fprintf(stderr, "bench: game %d ended (result %d) after %zu frames\n", m_played, body->m_sResultState,
                     m_allFrames.size());
        m_inGame = false;
        m_framesLeftToNext = kFramesBetweenGames;
        return;
    }
    // The board is at rest only when the rules are idle and unlocked, no message waits and no
    // reveal is left on the view. All other frames of a running game are busy.
    const bool idle = body->m_sState == PZSTATE_IDLE && !(body->m_nFlags & PZBODY_LOCKED) && g_MsgManager.IsEmpty() &&
                      layer->boardView()->revealCount() == 0;
    m_busy = !idle;
    // The hint page has to be left before the board can be played, so its start item is tapped and
    // no swap is tried meanwhile.
    if (auto* page = findShown<HintGameLayer>()) {
        if (engine::Node* menu = page->getChildByTag(HintGameLayer::kMenuTag))
            if (auto* start = findShown<engine::MenuItem>(menu))
                tap(start);
        return;
    }
    if (!idle || body->m_sResultState != PZRESULT_PLAYING) {
        // Counts the frames since the last swap in which none could be made; a new swap or a new
        // game sets it back to zero.
        if (++m_framesSinceMove > kStuckFrames) {
            std::fprintf(stderr, "bench: the game stands still after %d games\n", m_played);
            report();
        }
        return;
    }
    stHintArray hint;
    if (!body->MakeHint(hint) || hint.count < 1)
        return;
    m_framesSinceMove = 0;
    const BoardGeometry board = BoardGeometry::classic();
    auto& director = engine::Director::instance();
    // Tapping the hint's two cells one after the other makes the swap. Cell centres are in scene
    // coordinates while touches are in view coordinates, hence the conversion.
    tapView(director.convertToUI(board.centre(hint.entry[0].x1, hint.entry[0].y1)));
    tapView(director.convertToUI(board.centre(hint.entry[0].x2, hint.entry[0].y2)));
}

void BenchPlayer::tap(const engine::Node* node)
{
    // The middle is taken in the node's own space and then converted to the world and to the view,
    // so it holds wherever the parents place the node.
    const engine::Size size = node->getContentSize();
    tapView(engine::Director::instance().convertToUI(node->convertToWorldSpace({size.width / 2, size.height / 2})));
}

void BenchPlayer::tapView(engine::Vec2 view)
{
    m_touches.push_back({true, view.x, view.y});
    m_touches.push_back({false, view.x, view.y});
}

void BenchPlayer::report()
{
    // The report is printed once, even if a stuck game leads here again.
    if (m_reported)
        return;
    m_reported = true;
    std::fprintf(stderr,
                 "bench: %d games, %zu frames, %zu busy; busy frame median %.3f ms, p90 %.3f ms; all frames median "
                 "%.3f ms\n",
                 m_played, m_allFrames.size(), m_busyFrames.size(), 1000 * percentile(m_busyFrames, 0.5),
                 1000 * percentile(m_busyFrames, 0.9), 1000 * percentile(m_allFrames, 0.5));
}

} // namespace desktop
