#include "tests/monkey/Monkey.h"

#include "Classes/data/GameStat.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/frontend/ClassicModeLayer.h"
#include "Classes/frontend/DailyRewardLayer.h"
#include "Classes/frontend/EventPopupLayer.h"
#include "Classes/frontend/GameApplication.h"
#include "Classes/frontend/LayerInputNick.h"
#include "Classes/frontend/LayerReadyLevel.h"
#include "Classes/frontend/MainMenuLayer.h"
#include "Classes/frontend/MainTitle.h"
#include "Classes/frontend/ModeMapParts.h"
#include "Classes/frontend/QuestModeLayer.h"
#include "Classes/frontend/SelectModeLayer.h"
#include "Classes/frontend/SubScreen.h"
#include "Classes/play/ContinuePopLayerBase.h"
#include "Classes/play/HintGameLayer.h"
#include "Classes/play/MissionInfoLayer.h"
#include "Classes/play/PuzzleLayer.h"
#include "Classes/play/PuzzleLayer_Quest.h"
#include "Classes/play/ResultLayer.h"
#include "Classes/play/Tutorial_Ctr.h"
#include "Classes/services/QXHttpRequest.h"
#include "Classes/ui/LayerPopup.h"
#include "Classes/ui/QXScrollView.h"
#include "desktop/host/DesktopServices.h"
#include "engine/base/Ref.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/TableView.h"
#include "server/StandInServer.h"
#include "tests/journeys/JourneyPlayer.h"
#include "tests/monkey/LogWatch.h"
#include "tests/support/Driver.h"
#include "tests/support/FaultProxy.h"

#include <cxxabi.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <thread>
#include <typeinfo>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer runtime's own count of the bytes the program holds; GCC ships no header for it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace monkey {
namespace {

namespace fs = std::filesystem;
using engine::Vec2;
using testsupport::Driver;
using testsupport::FaultProxy;

/// The same screen, popups and live buttons over this many actions, none of them waiting for the server, is a state
/// that no input leads out of.
constexpr long kStuckActions = 900;
constexpr long kStuckFrames = 9000;
/// Memory is judged once this many games have come back to the main menu; the first few fill caches.
constexpr std::size_t kWarmGames = 3;
/// Growth beyond the slack between the first and the second half of the judged games is a leak. The heap is taken
/// with a fresh GL context (see countPlay), so what it holds beyond the game's own is a new context's share, which
/// still swings by a few megabytes, now and then by a hundred, from one return to the next.
struct MemoryRule
{
    std::size_t judgedGames;
    std::size_t slack;
};
constexpr MemoryRule kLiveObjects{6, 400};
constexpr MemoryRule kHeap{6, 8u << 20};

const std::vector<std::string> kBanners = {"monkey_banner_1.png", "monkey_banner_2.png"};

std::size_t heapInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

std::string className(const engine::Node* node)
{
    const char* mangled = typeid(*node).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && plain ? plain.get() : mangled;
}

/// The board of the play screen that is up, read from its rule body, with where its cells lie.
struct Board
{
    std::function<const KPuzzleCell*(int, int)> cell;
    /// The board takes a touch: idle, unlocked, no message pending, no reveal running.
    std::function<bool()> waits;
    /// The rule body's own search for a swap that makes a line.
    std::function<bool(stHintArray&)> hint;
    std::function<int()> result;
    const void* body;
    BoardGeometry geometry;
};

template <class T> T* shown(const Driver& d)
{
    for (T* node : d.findAll<T>())
        if (Driver::isShown(node))
            return node;
    return nullptr;
}

/// Where a player's finger finds the rows of the mode selection (easy, normal, hard, quest), the start of the
/// quest map and the start of the ready screen.
constexpr std::array<Vec2, 4> kModeRows = {{{220, 268}, {220, 325}, {220, 382}, {220, 448}}};
constexpr Vec2 kQuestStart{234.5f, 205};
constexpr Vec2 kReadyStart{160, 535};
/// Actions in a purposeful streak, on average: enough to walk into a game and play a level or two.
constexpr double kPurposefulStreak = 320;
/// A stone is tapped once it lies this far inside the map's window.
constexpr float kStoneMargin = 30;
/// The longest drag that brings a stone nearer, kept inside the window.
constexpr float kLongestScroll = 200;

bool isLevelEnd(int result)
{
    return result == PZRESULT_CLEARED || result == PZRESULT_LEVELFAIL || result == PZRESULT_GAMEOVER ||
           result == PZRESULT_CONTINUE;
}

class Run
{
public:
    explicit Run(const MonkeyOptions& options) : m_options(options), m_random(options.seed)
    {
        m_report.seed = options.seed;
    }

    MonkeyReport play();

private:
    // Setting up.
    bool startServices();
    void writeEvents(const fs::path& folder);
    void fakeBrowser();

    // Acting.
    void act();
    void frames(int count);
    void tapButton();
    void tapAnywhere();
    void dragAnywhere();
    void twoFingers();
    void typeText();
    void pressBack();
    void realMove();
    bool followLesson();
    void goToBackground();
    void loseContext();
    void letTimePass();
    void waitAWhile();

    // The purposeful streak: the way into a game, and the game played out.
    void walkOn();
    bool answerPopup();
    bool passPlayScreens();
    bool chooseMode();
    bool chooseStage(ClassicModeLayer* map);
    bool startFromReadyScreen(LayerReadyLevel* ready);

    // Watching.
    void watch();
    void countPlay();
    std::uint64_t signature() const;
    std::string describe() const;
    void judgeMemory();
    void find(const std::string& what);

    std::optional<Board> board() const;
    std::vector<engine::Node*> touchables() const;
    Vec2 randomPoint();
    int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_random) < p; }

    MonkeyOptions m_options;
    std::mt19937 m_random;
    MonkeyReport m_report;
    Driver m_driver;
    fs::path m_folder;
    std::unique_ptr<tessarion::server::StandInServer> m_server;
    std::unique_ptr<FaultProxy> m_proxy;
    std::unique_ptr<DesktopServices> m_services;
    std::unique_ptr<LogWatch> m_log;
    GameApplication m_app;
    journey::Player m_player{m_driver};
    bool m_quitAsked = false;
    /// Actions left in the streak under way, and whether it is a purposeful one.
    long m_streakLeft = 0;
    bool m_purposeful = false;
    int m_nicknames = 0;
    /// What the last action was, for the trace.
    const char* m_doing = "";

    // The watch's memory of the last actions.
    std::uint64_t m_lastSignature = 0;
    long m_sameActions = 0;
    long m_sameFrames = 0;
    bool m_wasPlaying = false;
    const void* m_lastBody = nullptr;
    int m_lastResult = 0;
    // What the counts have seen: the play screen up, whether it holds a lesson and has seen a level end, the last
    // result popup and the last page-turn picture.
    engine::WeakRef<engine::Node> m_playScreen;
    bool m_inLesson = false;
    bool m_sawLevelEnd = false;
    engine::WeakRef<ResultLayer> m_resultPopup;
    engine::WeakRef<engine::RenderTexture> m_pageTexture;
    bool m_stuck = false;
};

// Setting up -------------------------------------------------------------------------------------------------------

void Run::writeEvents(const fs::path& folder)
{
    fs::create_directories(folder);
    std::ofstream table(folder / "events.tsv");
    table << "id\ttype\tbanner\tlink\n";
    // A real picture of the game, so that a banner that arrives whole draws without complaint.
    const fs::path picture = fs::path(engine::FileUtils::instance().fullPathForFilename("title_bg.png"));
    for (std::size_t i = 0; i < kBanners.size(); ++i) {
        table << i + 1 << "\t0\t" << kBanners[i] << "\t" << (i == 0 ? "http://127.0.0.1:9/event" : "-") << "\n";
        fs::copy_file(picture, folder / kBanners[i], fs::copy_options::overwrite_existing);
    }
}

void Run::fakeBrowser()
{
    // A link the monkey taps must not start a real browser: the host finds this opener first on PATH.
    const fs::path bin = m_folder / "bin";
    fs::create_directories(bin);
    const fs::path opener = bin / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nexit 0\n";
    fs::permissions(opener, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    setenv("PATH", (bin.string() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);
}

bool Run::startServices()
{
    m_folder = m_driver.dataFolder() + "-monkey";
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    fakeBrowser();
    writeEvents(m_folder / "events");
    m_server = std::make_unique<tessarion::server::StandInServer>(
        tessarion::server::StandInServerOptions{0,
                                                (m_folder / "server.db").string(),
                                                tessarion::server::StandInServer::defaultStagesFolder(),
                                                (m_folder / "events").string(),
                                                {}});
    if (!m_server->start()) {
        find("the stand-in server does not start: " + m_server->error());
        return false;
    }
    m_proxy = std::make_unique<FaultProxy>(m_server->port());
    m_proxy->spoilAtRandom(m_options.seed * 7919u + 1, m_options.faultShare);
    if (!m_proxy->listening()) {
        find("the faulty proxy does not start");
        return false;
    }
    std::string error;
    m_services =
        DesktopServices::start({m_driver.dataFolder() + "/", "http://127.0.0.1:" + std::to_string(m_proxy->port()),
                                "V 1.0.3", [this] { m_quitAsked = true; }},
                               error);
    if (!m_services) {
        find("the game's services do not start: " + error);
        return false;
    }
    m_log = std::make_unique<LogWatch>(kBanners);
    m_driver.setWallClock(std::time(nullptr));
    return true;
}

// Acting -----------------------------------------------------------------------------------------------------------

void Run::frames(int count)
{
    for (int i = 0; i < count; ++i) {
        // The request timeout counts game time. Stepped as fast as the processor allows, half a minute of frames
        // would pass before a loaded machine's server had answered, so frames are paced while a request is out.
        if (QXHttpRequest::inFlightCount() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        m_driver.frames(1);
    }
    m_report.frames += count;
}

std::vector<engine::Node*> Run::touchables() const
{
    std::vector<engine::Node*> all, onTop;
    const LayerPopup* top = nullptr;
    for (engine::Node* node : m_driver.nodes()) {
        if (auto* popup = dynamic_cast<LayerPopup*>(node); popup && Driver::isShown(popup))
            top = popup;
    }
    for (engine::Node* node : m_driver.nodes()) {
        auto* item = dynamic_cast<engine::MenuItem*>(node);
        const bool touchable = (item && item->isEnabled()) || dynamic_cast<engine::EditBox*>(node) ||
                               dynamic_cast<engine::TableView*>(node);
        if (!touchable || !Driver::isShown(node))
            continue;
        all.push_back(node);
        for (const engine::Node* up = node; top && up; up = up->getParent()) {
            if (up == top) {
                onTop.push_back(node);
                break;
            }
        }
    }
    // A modal popup takes every touch: its own buttons are the ones worth trying.
    return onTop.empty() ? all : onTop;
}

Vec2 Run::randomPoint()
{
    return {static_cast<float>(uniform(0, Driver::kDesignWidth - 1)),
            static_cast<float>(uniform(0, Driver::kDesignHeight - 1))};
}

void Run::tapButton()
{
    const std::vector<engine::Node*> nodes = touchables();
    if (nodes.empty())
        return tapAnywhere();
    engine::Node* node = nodes[static_cast<std::size_t>(uniform(0, static_cast<int>(nodes.size()) - 1))];
    Vec2 at = Driver::centreOf(node);
    if (dynamic_cast<engine::TableView*>(node)) {
        // A table's rows lie all over it: a point within its frame.
        const engine::Size size = node->getContentSize();
        at = Driver::toView(
            node->convertToWorldSpace({size.width * uniform(5, 95) / 100.0f, size.height * uniform(5, 95) / 100.0f}));
    }
    m_driver.tap(at);
    m_report.frames += 2;
}

void Run::tapAnywhere()
{
    m_driver.tap(randomPoint());
    m_report.frames += 2;
}

void Run::dragAnywhere()
{
    const int moves = uniform(1, 12);
    // One draw a statement: the order of a call's arguments is the compiler's, and a seed is one run.
    const Vec2 from = randomPoint();
    const Vec2 to = randomPoint();
    m_driver.drag(from, to, moves);
    m_report.frames += moves + 2;
}

void Run::twoFingers()
{
    const Vec2 first = randomPoint(), second = randomPoint();
    m_driver.touchDown(first, 0);
    m_driver.touchDown(second, 1);
    frames(1);
    m_driver.touchMove(second + Vec2{10, 10}, 1);
    m_driver.touchUp(first, 0);
    frames(1);
    m_driver.touchUp(second + Vec2{10, 10}, 1);
    frames(1);
}

void Run::typeText()
{
    static const std::vector<std::string> texts = {
        "monkey", "Rune", "a", "zz9", "원숭이", "さる", "猴子", " ", "x y", "!@#", "0123456789abcdef", "ÄÖü", "🐒", ""};
    // A tap runs frames, which may remove nodes: the box is chosen first and the list is not walked after it.
    engine::EditBox* closed = nullptr;
    for (engine::Node* node : m_driver.nodes()) {
        if (auto* box = dynamic_cast<engine::EditBox*>(node); box && Driver::isShown(box) && !box->isEditing())
            closed = box;
    }
    if (closed && chance(0.7)) {
        m_driver.tap(closed);
        m_report.frames += 2;
    }
    const int what = uniform(0, 9);
    if (what < 6) {
        const std::string& text = texts[static_cast<std::size_t>(uniform(0, static_cast<int>(texts.size()) - 1))];
        const std::string number = chance(0.5) ? std::to_string(uniform(0, 999)) : std::string();
        m_driver.type(text + number);
    } else if (what < 8) {
        m_driver.backspace();
    } else if (what < 9) {
        m_driver.compose("원");
    } else {
        m_driver.pressReturn();
    }
    frames(1);
}

void Run::pressBack()
{
    m_driver.back();
    m_report.frames += 1;
}

template <class Screen> Board boardOf(Screen* screen, BoardGeometry geometry)
{
    auto* body = screen->body();
    return Board{[body](int x, int y) { return body->m_PuzzleData.m_Board.GetCell(x, y); },
                 [screen, body] {
                     return !(body->m_nFlags & PZBODY_LOCKED) && g_MsgManager.IsEmpty() &&
                            screen->boardView()->revealCount() == 0;
                 },
                 [body](stHintArray& hint) { return body->MakeHint(hint) && hint.count > 0; },
                 [body] { return static_cast<int>(body->m_sResultState); },
                 body,
                 geometry};
}

std::optional<Board> Run::board() const
{
    if (auto* classic = m_driver.find<PuzzleLayer>(); classic && Driver::isShown(classic))
        return boardOf(classic, BoardGeometry::classic());
    if (auto* quest = m_driver.find<PuzzleLayer_Quest>(); quest && Driver::isShown(quest))
        return boardOf(quest, BoardGeometry::quest());
    return std::nullopt;
}

bool Run::followLesson()
{
    // A lesson waits for one cell, which its marker shows: a touch there, or a drag onto it from a neighbour.
    auto* lesson = m_driver.find<Tutorial_Ctr>();
    if (!lesson || !Driver::isShown(lesson))
        return false;
    const BoardGeometry geometry = BoardGeometry::classic();
    auto view = [&geometry](int column, int row) {
        const Vec2 world = geometry.centre(static_cast<float>(column), static_cast<float>(row));
        return Vec2{world.x, BoardGeometry::kScreenHeight - world.y};
    };
    // The lessons hold the board; now and then the monkey leaves them, so that it plays real levels as well.
    if (chance(0.03) && m_driver.tap(lesson->exitButton())) {
        m_report.frames += 2;
        return true;
    }
    const int cell = lesson->expectedCell();
    engine::Sprite* marker = lesson->hintMarker();
    if (marker && Driver::isShown(marker) && chance(0.5)) {
        const Vec2 target = Driver::centreOf(marker);
        const Vec2 from = cell >= 0 ? view(cell % 65536, cell / 65536) : target + Vec2{52, 0};
        m_driver.drag(from, target, 4);
        m_report.frames += 6;
        return true;
    }
    if (cell < 0)
        return false;
    m_driver.tap(view(cell % 65536, cell / 65536));
    m_report.frames += 2;
    return true;
}

void Run::realMove()
{
    if (followLesson())
        return;
    const std::optional<Board> found = board();
    if (!found)
        return tapButton();
    const Board& b = *found;
    stHintArray hint;
    if (!b.waits() || !b.hint(hint)) {
        frames(uniform(2, 8)); // a move or an animation is still running
        return;
    }
    const auto& swap = hint.entry[0];
    const int x1 = swap.x1, y1 = swap.y1, x2 = swap.x2, y2 = swap.y2;
    auto view = [&b](int x, int y) {
        return Driver::toView(b.geometry.centre(static_cast<float>(x), static_cast<float>(y)));
    };
    if (chance(0.5)) {
        m_driver.drag(view(x1, y1), view(x2, y2), 4);
        m_report.frames += 6;
    } else {
        m_driver.tap(view(x1, y1));
        m_driver.tap(view(x2, y2));
        m_report.frames += 4;
    }
    ++m_report.moves;
}

void Run::goToBackground()
{
    ++m_report.backgrounds;
    m_app.applicationDidEnterBackground();
    frames(uniform(1, 30));
    if (chance(0.3))
        loseContext();
    m_app.applicationWillEnterForeground();
    frames(1);
}

void Run::loseContext()
{
    // The phone's surface is made again with a new GL context: the engine rebuilds every GL object.
    if (m_driver.replaceContext()) {
        ++m_report.contextLosses;
        m_report.frames += 1;
    }
}

void Run::letTimePass()
{
    // The player puts the phone down: hearts refill, and now and then the day changes.
    m_driver.advanceWallClock(chance(0.1) ? 86400 : uniform(60, 1800));
    frames(uniform(30, 300));
}

void Run::waitAWhile()
{
    frames(uniform(10, 120)); // animations and the server take their time
}

// The purposeful streak ---------------------------------------------------------------------------------------------

void Run::walkOn()
{
    // While one scene fades into the next no input is taken, though the old one still shows.
    m_doing = "wait for a scene";
    if (!engine::Director::instance().isInputEnabled())
        return frames(uniform(5, 20));
    // Popups first: they take every touch. Then the steps of a play screen, the board, and the way in from the menu.
    m_doing = "popup";
    if (answerPopup())
        return;
    m_doing = "play screen";
    if (passPlayScreens())
        return;
    m_doing = "move";
    if (board())
        return realMove();
    m_doing = "back from a sub-screen";
    if (shown<SubScreen>(m_driver))
        return pressBack(); // the shop, rankings, help and the rest lead away from a game
    m_doing = "ready screen";
    if (auto* ready = shown<LayerReadyLevel>(m_driver))
        return void(startFromReadyScreen(ready));
    m_doing = "another mode";
    if ((shown<QuestModeLayer>(m_driver) || shown<ClassicModeLayer>(m_driver)) && chance(0.2))
        return pressBack(); // from a map the back key leads to the mode selection
    m_doing = "quest start";
    if (shown<QuestModeLayer>(m_driver)) {
        m_driver.tap(kQuestStart);
        m_report.frames += 2;
        return;
    }
    m_doing = "stage";
    if (auto* map = shown<ClassicModeLayer>(m_driver); map && chooseStage(map))
        return;
    m_doing = "mode";
    if (chooseMode())
        return;
    m_doing = "wait";
    waitAWhile(); // the title signing in, a slide, a scene fading
}

bool Run::answerPopup()
{
    LayerPopup* popup = m_player.topPopup();
    if (!popup)
        return false;
    if (popup->getNumberOfRunningActions() != 0) {
        frames(uniform(5, 20));
    } else if (m_player.declineLessons()) {
        m_report.frames += 2;
    } else if (auto* nick = dynamic_cast<LayerInputNick*>(popup)) {
        // The tap runs frames, in which the popup may go: the box is held weakly.
        engine::WeakRef<engine::EditBox> box(m_driver.find<engine::EditBox>(nick));
        if (box.get() && m_driver.tap(box.get()) && box.get()) {
            for (std::size_t i = box.get()->getText().size(); i > 0; --i)
                m_driver.backspace();
            m_driver.type("Ape" + std::to_string(++m_nicknames));
            m_driver.pressReturn();
            frames(12);
        }
        m_player.answer(POPUP_RESULT_OK);
        m_report.frames += 2;
    } else if (dynamic_cast<EventPopupLayer*>(popup)) {
        pressBack();
    } else if (dynamic_cast<DailyRewardLayer*>(popup) ||
               m_driver.findLabel(KLocalizedString("alert_open_quest"), popup)) {
        m_player.answer(POPUP_RESULT_OK); // the reward taken; quest play opened for gems
        m_report.frames += 2;
    } else {
        tapButton(); // any of the popup's own buttons: a refill offer, a notice, a server error
    }
    return true;
}

bool Run::passPlayScreens()
{
    const auto tapped = [this](bool done) {
        if (done)
            m_report.frames += 2;
        else
            frames(uniform(5, 20)); // still arriving
        return true;
    };
    if (auto* lesson = shown<Tutorial_Ctr>(m_driver))
        return m_driver.tap(lesson->exitButton()) && tapped(true);
    if (shown<ResultLayer>(m_driver))
        return tapped(m_player.tapResultButton(chance(0.5))); // home, or on to the next level or another try
    if (auto* offer = shown<ContinuePopLayerBase>(m_driver)) {
        // A continue costs gems, which quest play also wants to be opened: kept until it is.
        GameStat* stat = LoginInfo::sharedInstance()->getGameStat();
        const bool spare = stat->getQuestOpened() || stat->getGemCount() >= 2 * SelectModeLayer::kQuestOpenGems;
        return tapped(offer->getNumberOfRunningActions() == 0 && m_player.answerContinue(spare && chance(0.4)));
    }
    if (auto* page = shown<HintGameLayer>(m_driver)) {
        engine::Node* menu = page->getChildByTag(HintGameLayer::kMenuTag);
        auto* start = menu ? m_driver.find<engine::MenuItem>(menu) : nullptr;
        return tapped(start && Driver::isShown(start) && m_driver.tap(start));
    }
    if (auto* mission = shown<MissionInfoLayer>(m_driver)) {
        const bool idle = mission->getNumberOfRunningActions() == 0;
        if (idle)
            m_driver.tap(Vec2{160, 300});
        return tapped(idle);
    }
    return false;
}

bool Run::chooseMode()
{
    auto* menu = m_driver.find<MainMenuLayer>();
    if (!menu || !menu->isMenuReady() || !shown<SelectModeLayer>(m_driver))
        return false;
    // Mostly the classic stages until quest play is open, then quest play as often; a locked row answers with a
    // notice, which the next step taps away.
    const bool questOpen = LoginInfo::sharedInstance()->getGameStat()->getQuestOpened();
    const int roll = uniform(0, 99);
    const int quest = questOpen ? 60 : 80;
    m_driver.tap(kModeRows[roll >= quest ? 3 : roll < quest / 2 ? 0 : roll < quest * 3 / 4 ? 1 : 2]);
    m_report.frames += 2;
    return true;
}

bool Run::chooseStage(ClassicModeLayer* map)
{
    if (auto* menu = m_driver.find<MainMenuLayer>(); menu && !menu->isMenuReady())
        return false;
    auto* scroll = m_driver.find<QXScrollView>(map);
    std::vector<engine::Sprite*> open; // the open stones carry their stage's tag
    for (engine::Sprite* sprite : m_driver.findAll<engine::Sprite>(map)) {
        if (sprite->getTag() >= ModeMapParts::kStageTagBase)
            open.push_back(sprite);
    }
    if (!scroll || open.empty())
        return false;
    std::sort(open.begin(), open.end(), [](auto* a, auto* b) { return a->getTag() < b->getTag(); });
    // Mostly the next stage to play, now and then one played before.
    engine::Sprite* stone =
        chance(0.8) ? open.back() : open[static_cast<std::size_t>(uniform(0, static_cast<int>(open.size()) - 1))];
    // The window onto the map, in view space (y grows downwards).
    const float top = Driver::toView(scroll->convertToWorldSpace({0, scroll->getContentSize().height})).y;
    const float bottom = Driver::toView(scroll->convertToWorldSpace({0, 0})).y;
    const Vec2 at = Driver::centreOf(stone);
    if (at.y >= top + kStoneMargin && at.y <= bottom - kStoneMargin) {
        m_driver.tap(at);
        m_report.frames += 2;
        return true;
    }
    // Off the window: a slow drag inside it brings the stone nearer the middle.
    const float middle = (top + bottom) / 2;
    const float shift = std::clamp(middle - at.y, -kLongestScroll, kLongestScroll);
    const Vec2 from{Driver::kDesignWidth / 2.0f, middle - shift / 2};
    m_driver.drag(from, from + Vec2{0, shift}, 16);
    m_report.frames += 18;
    return true;
}

bool Run::startFromReadyScreen(LayerReadyLevel* ready)
{
    if (ready->getNumberOfRunningActions() != 0) {
        frames(uniform(5, 20));
        return true;
    }
    // Now and then an item for the game, paid in gold at the start.
    if (chance(0.25)) {
        const int tag = LayerReadyLevel::kItemButtonTag + uniform(0, LayerReadyLevel::kItemButtons - 1);
        if (engine::Node* item = m_driver.findByTag(tag, ready); item && Driver::isShown(item)) {
            m_driver.tap(item);
            m_report.frames += 2;
            return true;
        }
    }
    m_driver.tap(kReadyStart);
    m_report.frames += 2;
    return true;
}

void Run::act()
{
    engine::Director::instance().setDrawingEnabled(m_driver.isDrawing() && uniform(1, m_options.drawEvery) == 1);
    if (--m_streakLeft <= 0) {
        // Purposeful and random streaks take turns, the first purposeful, their lengths drawn around means that
        // give the purposeful ones their share of the actions.
        const double share = std::clamp(m_options.purpose, 0.0, 1.0);
        m_purposeful = share > 0 && (!m_purposeful || share >= 1);
        const double mean = m_purposeful ? kPurposefulStreak : kPurposefulStreak * (1 - share) / std::max(share, 0.01);
        m_streakLeft = std::max(1, uniform(static_cast<int>(mean / 2), static_cast<int>(mean * 3 / 2)));
    }
    // In a purposeful streak most actions take the way on; on a board most actions are real moves either way, so
    // that levels come to their ends.
    if (m_purposeful && chance(0.9)) {
        walkOn();
    } else if (board() && chance(0.85)) {
        m_doing = "random move";
        realMove();
    } else {
        // Weights in thousandths: mostly the buttons on show, and every other kind of input now and then.
        struct Choice
        {
            int weight;
            void (Run::*act)();
        };
        static constexpr std::array<Choice, 10> kChoices = {{{500, &Run::tapButton},
                                                             {150, &Run::tapAnywhere},
                                                             {80, &Run::dragAnywhere},
                                                             {20, &Run::twoFingers},
                                                             {60, &Run::typeText},
                                                             {60, &Run::pressBack},
                                                             {15, &Run::goToBackground},
                                                             {5, &Run::loseContext},
                                                             {15, &Run::letTimePass},
                                                             {95, &Run::waitAWhile}}};
        m_doing = "random";
        int roll = uniform(0, 999);
        for (const Choice& choice : kChoices) {
            if ((roll -= choice.weight) < 0) {
                (this->*choice.act)();
                break;
            }
        }
    }
    frames(uniform(1, 12));
    ++m_report.actions;
    if (m_quitAsked) {
        // The quit the player confirmed: the game starts again from its title, as a new launch would.
        m_quitAsked = false;
        ++m_report.restarts;
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(MainTitle::create());
        m_driver.run(scene);
        m_report.frames += 1;
    }
}

// Watching ---------------------------------------------------------------------------------------------------------

void Run::find(const std::string& what)
{
    if (std::find(m_report.findings.begin(), m_report.findings.end(), what) == m_report.findings.end())
        m_report.findings.push_back(what);
}

std::uint64_t Run::signature() const
{
    std::uint64_t hash = reinterpret_cast<std::uintptr_t>(m_driver.scene());
    auto mix = [&hash](std::uint64_t value) { hash = (hash ^ value) * 0x100000001b3ull; };
    for (engine::Node* node : m_driver.nodes()) {
        if (!Driver::isShown(node))
            continue;
        if (dynamic_cast<LayerPopup*>(node))
            mix(reinterpret_cast<std::uintptr_t>(node));
        if (auto* item = dynamic_cast<engine::MenuItem*>(node); item && item->isEnabled())
            mix(reinterpret_cast<std::uintptr_t>(node));
        if (auto* box = dynamic_cast<engine::EditBox*>(node))
            mix(std::hash<std::string>()(box->getText()));
    }
    if (const std::optional<Board> b = board()) {
        for (int i = 0; i < BoardGeometry::kCells; ++i) {
            const KPuzzleCell* cell = b->cell(i % BoardGeometry::kColumns, i / BoardGeometry::kColumns);
            mix(cell ? cell->m_sFlag : 0xFFFF);
        }
    }
    return hash;
}

std::string Run::describe() const
{
    std::ostringstream out;
    out << "layers:";
    if (engine::Scene* scene = m_driver.scene()) {
        for (const auto& child : scene->getChildren())
            out << " " << className(child.get());
    }
    for (engine::Node* node : m_driver.nodes()) {
        if (dynamic_cast<LayerPopup*>(node) && Driver::isShown(node))
            out << " popup " << className(node);
    }
    out << "; texts:";
    int shown = 0;
    for (const std::string& text : m_driver.labelTexts()) {
        if (shown++ < 12)
            out << " \"" << text << "\"";
    }
    return out.str();
}

void Run::countPlay()
{
    engine::Node* screen = m_driver.find<PuzzleLayer>();
    auto* quest = screen ? nullptr : m_driver.find<PuzzleLayer_Quest>();
    if (quest)
        screen = quest;
    if (screen && screen != m_playScreen.get()) {
        m_playScreen.reset(screen);
        m_inLesson = false;
        m_sawLevelEnd = false;
        ++m_report.gamesStarted;
        m_report.questGames += quest ? 1 : 0;
    }
    if (screen && !m_inLesson && m_driver.find<Tutorial_Ctr>()) {
        m_inLesson = true;
        --m_report.gamesStarted;
        ++m_report.lessons;
    }
    // Each turn of the page draws the old page into a picture of its own, which stays until the next turn.
    for (std::size_t i = 0; screen && i < screen->getChildrenCount(); ++i) {
        auto* page = dynamic_cast<engine::RenderTexture*>(screen->getChildren()[i].get());
        if (page && page != m_pageTexture.get()) {
            m_pageTexture.reset(page);
            ++m_report.pageTurns;
        }
    }
    if (auto* result = shown<ResultLayer>(m_driver); result && result != m_resultPopup.get()) {
        m_resultPopup.reset(result);
        ++m_report.resultPopups;
    }

    // A level ends when its rule body leaves play: cleared, failed, over or offering a continue.
    if (const std::optional<Board> b = board()) {
        const int result = b->result();
        if (b->body == m_lastBody && isLevelEnd(result) && result != m_lastResult) {
            ++m_report.levelEnds;
            m_sawLevelEnd = true;
            if (result == PZRESULT_CLEARED)
                ++m_report.levelsCleared;
        }
        m_lastBody = b->body;
        m_lastResult = result;
    }

    // Memory is sampled on each way home from a game that came to a level end.
    const bool playing = screen != nullptr;
    if (m_wasPlaying && !playing && m_sawLevelEnd && m_driver.find<MainMenuLayer>()) {
        m_sawLevelEnd = false;
        ++m_report.menuReturns;
        m_report.liveObjects.push_back(engine::Ref::liveCount());
        // Mesa's software renderer keeps tens of megabytes a context for its own caches, more the longer the
        // context lives, and lets go of them only with the context: a fresh one, as after the phone's surface is
        // lost, leaves in the heap what the game itself holds.
        loseContext();
        m_report.heapBytes.push_back(heapInUse());
    }
    m_wasPlaying = playing;
    m_driver.clearSounds(); // the engine's record of the sounds played would grow all run long
}

void Run::watch()
{
    countPlay();
    for (const std::string& text : m_driver.labelTexts()) {
        if (text == "ERROR")
            find("a label reads ERROR; " + describe());
    }

    const std::uint64_t now = signature();
    if (now != m_lastSignature || QXHttpRequest::inFlightCount() > 0) {
        m_lastSignature = now;
        m_sameActions = 0;
        m_sameFrames = m_report.frames;
        return;
    }
    if (++m_sameActions >= kStuckActions && m_report.frames - m_sameFrames >= kStuckFrames) {
        find("stuck: " + std::to_string(m_sameActions) + " actions changed nothing; " + describe());
        m_stuck = true;
    }
}

void Run::judgeMemory()
{
    // The first games fill the caches; after them the least seen in the later half must not stand above the least
    // seen in the earlier half by more than the slack, whichever screen each return happened to land on.
    const auto judged = [](const std::vector<std::size_t>& samples, MemoryRule rule) -> std::optional<std::string> {
        if (samples.size() < kWarmGames + rule.judgedGames)
            return std::nullopt;
        const auto begin = samples.begin() + static_cast<long>(kWarmGames);
        const auto middle = begin + static_cast<long>((samples.end() - begin) / 2);
        const std::size_t early = *std::min_element(begin, middle), late = *std::min_element(middle, samples.end());
        if (late <= early + rule.slack + early / 10)
            return std::nullopt;
        return std::to_string(early) + " then " + std::to_string(late);
    };
    if (auto grew = judged(m_report.liveObjects, kLiveObjects))
        find("engine objects grow from game to game: " + *grew);
    if (auto grew = judged(m_report.heapBytes, kHeap))
        find("heap in use grows from game to game: " + *grew + " bytes");
}

MonkeyReport Run::play()
{
    if (!startServices())
        return m_report;
    m_app.applicationDidFinishLaunching();
    frames(1);
    const bool trace = std::getenv("TESSARION_MONKEY_TRACE") != nullptr;
    while (m_report.frames < m_options.frames && !m_stuck) {
        act();
        watch();
        if (trace)
            std::fprintf(stderr, "monkey %ld %s: %s\n", m_report.frames, m_doing, describe().c_str());
    }
    judgeMemory();
    for (const std::string& line : m_log->examples())
        find(line);
    m_report.serverAnswers = m_proxy->requests();
    m_report.serverFaults = m_report.serverAnswers - m_proxy->requestsWith(testsupport::Fault::None);
    // What is still in flight is dropped before the server goes.
    m_log.reset();
    m_services.reset();
    m_proxy.reset();
    m_server->stop();
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
    return m_report;
}

} // namespace

std::string MonkeyReport::summary() const
{
    std::ostringstream out;
    out << "seed " << seed << ": " << frames << " frames, " << actions << " actions, " << moves << " moves, "
        << gamesStarted << " games started (" << questGames << " quest), " << lessons << " lessons, " << levelEnds
        << " level ends (" << levelsCleared << " cleared, " << levelEnds - levelsCleared << " failed), " << resultPopups
        << " result popups, " << pageTurns << " page turns, " << menuReturns << " returns home, " << backgrounds
        << " backgrounds, " << contextLosses << " context losses, " << restarts << " restarts, " << serverFaults
        << " of " << serverAnswers << " server answers spoilt";
    out << "\n";
    if (!liveObjects.empty()) {
        out << "  at the menu after each game with a level end, engine objects and MB of heap:";
        for (std::size_t i = 0; i < liveObjects.size(); ++i)
            out << " " << liveObjects[i] << "/" << std::floor(static_cast<double>(heapBytes[i]) / 1e5) / 10;
        out << "\n";
    }
    for (const std::string& finding : findings)
        out << "  " << finding << "\n";
    return out.str();
}

MonkeyReport runMonkey(const MonkeyOptions& options)
{
    return Run(options).play();
}

} // namespace monkey
