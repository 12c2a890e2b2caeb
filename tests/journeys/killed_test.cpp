// Killed at any moment. A player plays a classic and a quest game through the whole application, by touches;
// all the way the data folder is copied as it stands, at frames and at every file operation of the stores (a
// file half written included), which is what a kill at that moment leaves. The game is then started from each
// copy in a process of its own. Play must always go on, and what the player has must be what they had just
// before the interrupted step or just after it: never less, never granted twice.
//
// The stores' files are written on the write queue's thread, in the order the game handed them over. The copies
// at file operations are taken there, inside the operation; the copies at frames are taken between two of its
// jobs, with later ones still queued, as a kill would find the disk. The copies before and after a step are
// taken once the queue has run dry, so they hold everything the game held at that moment.
//
// Each journey runs against two hosts: the desktop's, which writes its byte stores through the write queue
// itself, and one that keeps them the moment it is told, as the phone's Java part does.

#include "Classes/data/FileOps.h"
#include "Classes/data/SecurePref.h"
#include "Classes/frontend/ClassicModeLayer.h"
#include "Classes/frontend/GameApplication.h"
#include "Classes/frontend/LayerReadyLevel.h"
#include "Classes/frontend/QuestModeLayer.h"
#include "Classes/ui/LayerPopup.h"
#include "desktop/host/DesktopHost.h"
#include "desktop/host/DesktopServices.h"
#include "engine/platform/WriteQueue.h"
#include "engine/scene/Sprite.h"
#include "server/StandInServer.h"
#include "tests/journeys/JourneyPlayer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using journey::Observed;
using testsupport::Driver;

// View points of the mode rows, the ready screen's first item and start, the quest map's start.
constexpr engine::Vec2 kNormalRow{220, 325}, kQuestRow{220, 448}, kReadyStart{160, 535}, kQuestStart{234.5f, 205};
constexpr int kFirstReadyItem = 200;
// Restarts taken from inside one step, spread over the points recorded there.
constexpr std::size_t kRestartsInAStep = 2;
// Frames between two copies taken while a step runs.
constexpr int kFramesBetweenCopies = 45;

/// The stage tables of the journeys: any match clears the first normal level, and the first quest stage with three
/// stars, its first-clear gem and its gold; no play reaches the second normal level's target or the second quest
/// stage's, so their moves run out.
void writeStages(const fs::path& dir)
{
    fs::create_directories(dir);
    std::ofstream classic(dir / "classic.tsv");
    classic << "mode\tstage\tmoves\ttargets\tgem\n";
    for (int stage = 1; stage <= 10; ++stage)
        classic << "easy\t" << stage << "\t3\t800,1000,1200,1400,1600\t1\n";
    classic << "normal\t1\t1\t100,90000000,90000000,90000000,90000000\t2\n";
    classic << "normal\t2\t3\t800,1000,1200,1400,1600\t1\n";
    classic << "hard\t1\t3\t90000000\t1\n";
    std::ofstream quest(dir / "quest.tsv");
    quest << "stage\tlimit\tstars\tgoal1\tgoal2\ttarget\tgem\tgold\n";
    quest << "1\tmoves 1\t6,3\tnone\tnone\t100\t1\t200\n";
    quest << "2\tmoves 8\t6,3\tnone\tnone\t3000000\t0\t200\n";
    // Enough gems on the first day to open quest play.
    std::ofstream(dir / "rewards.tsv") << "day\treward\tamount\n1\tgem\t10\n";
}

/// The desktop host with byte stores kept the moment it is told, as the phone's Java part keeps them: written
/// in the same files through the stores' file operations (so a kill can come inside them too), never through
/// the write queue.
class StoresAtOnce : public DesktopHost
{
public:
    explicit StoresAtOnce(Settings settings) : DesktopHost(settings), m_folder(settings.dataFolder + "host/stores/") {}
    void saveGameData(const std::vector<std::uint8_t>& bytes, const std::string& storeName) override
    {
        FileOps& ops = FileOps::process();
        const std::string path = m_folder + storeName;
        if (writeSyncedFile(ops, path + ".tmp",
                            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
            ops.rename(path + ".tmp", path);
    }

private:
    std::string m_folder;
};

enum class HostKind
{
    Desktop,
    StoresAtOnce
};

std::string nameOf(HostKind kind)
{
    return kind == HostKind::Desktop ? "DesktopHost" : "HostThatKeepsStoresAtOnce";
}
void PrintTo(HostKind kind, std::ostream* out)
{
    *out << nameOf(kind);
}

/// The data folder as a kill left it, the server's database at that moment, and what the live game held.
struct Copy
{
    std::string folder;
    std::string database;
    std::string label;
    std::size_t step = 0;
    bool boundary = false;
    Observed live;
};

/// The store's file operations, each a moment at which the game may be killed: before a file is begun, halfway
/// through its bytes, and after each rename. They run on the write queue's thread.
class KillPoints : public FileOps
{
public:
    /// Set before the game starts and cleared once the queue is drained, so never changed under a running job.
    std::function<void(const std::string&)> at;

    Handle create(const std::string& path) override
    {
        point("before writing " + fs::path(path).filename().string());
        return FileOps::create(path);
    }
    bool write(Handle file, std::string_view bytes) override
    {
        if (bytes.size() < 2)
            return FileOps::write(file, bytes);
        const std::size_t half = bytes.size() / 2;
        const bool first = FileOps::write(file, bytes.substr(0, half));
        point("halfway through a file");
        return FileOps::write(file, bytes.substr(half)) && first;
    }
    bool rename(const std::string& from, const std::string& to) override
    {
        const bool ok = FileOps::rename(from, to);
        point("after renaming to " + fs::path(to).filename().string());
        return ok;
    }

private:
    void point(const std::string& what)
    {
        if (at)
            at(what);
    }
};

std::string folderText(const fs::path& dir)
{
    std::string text;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        text += fs::relative(file, dir).string() + '\n' + std::string(std::istreambuf_iterator<char>(in), {}) + '\n';
    }
    return text;
}

/// What the restarted game printed, and how it ended.
struct Restart
{
    Observed seen;
    int status = -1;
};

/// The server goes on running when the game is killed: its database as it stood then, read in one transaction.
bool copyDatabase(const std::string& from, const std::string& to)
{
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(from.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    char* quoted = sqlite3_mprintf("VACUUM INTO %Q", to.c_str());
    ok = ok && sqlite3_exec(db, quoted, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_free(quoted);
    sqlite3_close(db);
    return ok;
}

/// Starts the game from each copy, a few processes at a time, and gathers what each printed.
std::vector<Restart> restartFrom(const std::vector<const Copy*>& copies, const std::string& stages)
{
    constexpr std::size_t kAtOnce = 3;
    std::vector<Restart> results(copies.size());
    for (std::size_t first = 0; first < copies.size(); first += kAtOnce) {
        std::vector<FILE*> running;
        for (std::size_t i = first; i < std::min(copies.size(), first + kAtOnce); ++i)
            running.push_back(::popen((std::string(JOURNEY_RESTART) + " '" + copies[i]->folder + "' '" +
                                       copies[i]->database + "' '" + stages + "' 2>/dev/null")
                                          .c_str(),
                                      "r"));
        for (std::size_t k = 0; k < running.size(); ++k) {
            Restart& r = results[first + k];
            if (!running[k])
                continue;
            char line[512];
            while (std::fgets(line, sizeof line, running[k])) {
                std::istringstream in(line);
                std::string tag, name, value;
                in >> tag >> name;
                std::getline(in >> std::ws, value);
                if (tag == "journey")
                    r.seen[name] = value;
            }
            r.status = ::pclose(running[k]);
        }
    }
    return results;
}

std::string text(const Observed& o)
{
    std::string out;
    for (const auto& [name, value] : o)
        out.append(name).append("=").append(value).append("; ");
    return out;
}

/// What a restart must agree on with another: the purse, the stars and where the game stands.
Observed outcome(const Observed& seen)
{
    Observed out = seen;
    out.erase("play_goes_on");
    return out;
}

Observed purse(const Observed& seen)
{
    Observed out;
    for (const char* name : {"gold", "gems", "hearts", "stars"})
        if (auto found = seen.find(name); found != seen.end())
            out[name] = found->second;
    return out;
}

class KilledGame : public ::testing::TestWithParam<HostKind>
{
protected:
    KilledGame()
    {
        // The stores pick up their file operations on first use, so these go in before anything reads them.
        FileOps::install(&m_points);
        m_points.at = [this](const std::string& what) { recordInStep(what); };
        player.onFrame = [this] {
            if (++m_framesInStep % kFramesBetweenCopies == 0)
                engine::WriteQueue::instance().betweenJobs(
                    [&] { recordInStep("frame " + std::to_string(m_framesInStep)); });
        };
    }
    ~KilledGame() override { FileOps::install(nullptr); }

    void SetUp() override
    {
        m_root = d.dataFolder() + "-journey";
        fs::remove_all(m_root);
        writeStages(m_root / "stages");
        m_database = (m_root / "server.db").string();
        server = std::make_unique<tessarion::server::StandInServer>(tessarion::server::StandInServerOptions{
            0, m_database, (m_root / "stages").string(), "", [] { return journey::kNoon; }});
        ASSERT_TRUE(server->start()) << server->error();
        m_url = "http://127.0.0.1:" + std::to_string(server->port());
        d.setWallClock(journey::kNoon);
        // A player who has cleared the easy stages, so normal and quest play are open.
        SecurePref* store = SecurePref::sharedInstance();
        store->setIntegerForKey("MyMissionLevel_0", 10);
        store->flush();
        std::string error;
        services = DesktopServices::start({d.dataFolder() + "/", m_url, "V 1.0.3", nullptr}, error);
        ASSERT_TRUE(services) << error;
        if (GetParam() == HostKind::StoresAtOnce) {
            DesktopHost::Settings settings;
            settings.dataFolder = d.dataFolder() + "/";
            settings.serverUrl = m_url;
            settings.version = "V 1.0.3";
            storesAtOnce = std::make_unique<StoresAtOnce>(settings);
            setHost(storesAtOnce.get());
        }
    }
    void TearDown() override
    {
        engine::WriteQueue::instance().drain();
        m_points.at = nullptr;
        if (services)
            setHost(&services->host());
        storesAtOnce.reset();
        services.reset();
        if (server)
            server->stop();
        fs::remove_all(m_root);
    }

    /// A step that pays or grants: restarted from every moment recorded in it, not from a sample, since the
    /// moment between two saves is one file operation wide.
    void payingStep(const std::string& name, const std::function<void()>& act) { step(name, act, true); }
    /// One step of the journey: a copy before it, copies all through it, and one after it, when the game waits.
    void step(const std::string& name, const std::function<void()>& act, bool everyMoment = false)
    {
        SCOPED_TRACE(name);
        take(name + ": before");
        {
            std::lock_guard<std::mutex> lock(m_recording);
            m_stepName = name;
            m_inStep.clear();
        }
        m_framesInStep = 0;
        act();
        ASSERT_TRUE(player.settle()) << "the game did not settle after " << name << " at " << player.place();
        // The writes the step handed over belong to it, and are all on disk before the copy after it.
        engine::WriteQueue::instance().drain();
        {
            std::lock_guard<std::mutex> lock(m_recording);
            m_stepName.clear();
        }
        if (everyMoment)
            m_copies.insert(m_copies.end(), m_inStep.begin(), m_inStep.end());
        else
            sampleInStep();
        take(name + ": after");
        ++m_step;
    }
    /// Plays on with no copies taken: the moments that are not under test here.
    void play(const std::string& name, const std::function<void()>& act)
    {
        SCOPED_TRACE(name);
        act();
        ASSERT_TRUE(player.settle()) << "the game did not settle after " << name << " at " << player.place();
    }
    /// Steps frames inside a step, copying the folder now and then as it stands.
    void frames(float seconds)
    {
        for (float t = 0; t < seconds; t += Driver::kFrame)
            player.frame();
    }
    bool tapAndRun(engine::Vec2 view, float seconds = 0.5f)
    {
        d.tap(view);
        frames(seconds);
        return true;
    }
    template <class F> bool runUntil(F done, float seconds = 30)
    {
        for (float t = 0; t < seconds; t += 0.1f) {
            player.declineLessons();
            if (done())
                return true;
            frames(0.1f);
        }
        return done();
    }

    /// Starts the game from every copy and checks what each restart shows.
    void checkRestarts()
    {
        std::map<std::size_t, std::vector<Observed>> ends; // the restarts before and after each step
        // Boundary copies alike in every byte start alike, so each is started once.
        std::map<std::string, std::size_t> first;
        std::vector<const Copy*> started;
        std::vector<std::size_t> which;
        for (const Copy& copy : m_copies) {
            const std::string bytes = copy.boundary ? folderText(copy.folder) : copy.folder;
            auto [at, fresh] = first.emplace(bytes, started.size());
            if (fresh)
                started.push_back(&copy);
            which.push_back(at->second);
        }
        const std::vector<Restart> restarts = restartFrom(started, (m_root / "stages").string());
        std::vector<std::pair<const Copy*, Restart>> inside;
        for (std::size_t i = 0; i < m_copies.size(); ++i) {
            const Copy& copy = m_copies[i];
            SCOPED_TRACE(copy.label);
            const Restart& r = restarts[which[i]];
            EXPECT_EQ(r.status, 0) << text(r.seen);
            EXPECT_EQ(Observed(r.seen)["play_goes_on"], "1")
                << "play stopped after a kill at " << copy.label << ": " << text(r.seen);
            if (!copy.boundary) {
                inside.emplace_back(&copy, r);
                continue;
            }
            // Killed while the game waits for the player, it holds exactly what the player had.
            EXPECT_EQ(purse(r.seen), purse(copy.live))
                << "restarted: " << text(r.seen) << "\nlive: " << text(copy.live);
            ends[copy.step].push_back(outcome(r.seen));
        }
        for (const auto& [copy, r] : inside) {
            const auto& allowed = ends[copy->step];
            const bool either = std::find(allowed.begin(), allowed.end(), outcome(r.seen)) != allowed.end();
            std::string expected;
            for (const Observed& o : allowed)
                expected += "\n  " + text(o);
            EXPECT_TRUE(either) << "killed at " << copy->label << " the game restarted with\n  " << text(r.seen)
                                << "\nwhich is neither the state before nor after the step:" << expected;
        }
        std::printf("restarts: %zu, of which inside steps: %zu\n", started.size(), inside.size());
    }

    /// Swaps until the moves run out and the continue is offered; each swap made with one move left (a gathered
    /// spirit can give the move back) is a step.
    void swapUntilTheContinueOffer()
    {
        for (int move = 1; player.place() != "continue"; ++move) {
            ASSERT_LT(move, 60) << "the moves never ran out at " << player.place();
            if (player.place().find(" M1") == std::string::npos)
                play("a swap", [&] { ASSERT_TRUE(player.swap()); });
            else
                step("the last move's swap", [&] { ASSERT_TRUE(player.swap()); });
        }
    }

    void startApplication()
    {
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        d.step(0.3f);
    }

    Driver d{noDrawing()};
    journey::Player player{d};
    GameApplication app;
    std::unique_ptr<tessarion::server::StandInServer> server;
    std::unique_ptr<DesktopServices> services;
    std::unique_ptr<StoresAtOnce> storesAtOnce;

private:
    static Driver::Options noDrawing()
    {
        Driver::Options options;
        options.draw = false;
        return options;
    }
    void take(const std::string& label)
    {
        engine::WriteQueue::instance().drain();
        Copy copy;
        copy.folder = (m_root / "copies" / std::to_string(m_count++)).string();
        copy.label = label;
        copy.step = m_step;
        copy.boundary = true;
        copy.live = player.observe();
        copy.database = copy.folder + "-server.db";
        ASSERT_TRUE(d.copyDataFolder(copy.folder));
        ASSERT_TRUE(copyDatabase(m_database, copy.database));
        m_copies.push_back(copy);
    }
    /// The copies of a step that are restarted: a file cut halfway, when there was one, and others spread over it.
    void sampleInStep()
    {
        auto torn = std::find_if(m_inStep.begin(), m_inStep.end(),
                                 [](const Copy& c) { return c.label.find("halfway") != std::string::npos; });
        if (torn != m_inStep.end()) {
            m_copies.push_back(*torn);
            m_inStep.erase(torn);
        }
        for (std::size_t i = m_copies.back().boundary ? 0 : 1; i < kRestartsInAStep && !m_inStep.empty(); ++i)
            m_copies.push_back(m_inStep[((2 * i + 1) * m_inStep.size()) / (2 * kRestartsInAStep)]);
    }
    /// On the write queue's thread inside a file operation, or on the game thread between two of its jobs.
    void recordInStep(const std::string& what)
    {
        std::lock_guard<std::mutex> lock(m_recording);
        if (m_stepName.empty())
            return;
        Copy copy;
        copy.folder = (m_root / "copies" / std::to_string(m_count++)).string();
        copy.label = m_stepName + ": " + what;
        copy.step = m_step;
        copy.database = copy.folder + "-server.db";
        if (!d.copyDataFolder(copy.folder) || !copyDatabase(m_database, copy.database))
            return;
        // A copy that holds what the one before it held shows nothing new.
        const std::string now = folderText(copy.folder);
        if (now == m_lastText) {
            fs::remove_all(copy.folder);
            fs::remove(copy.database);
            return;
        }
        m_lastText = now;
        m_inStep.push_back(copy);
    }

    KillPoints m_points;
    // Taken inside the write queue's job lock, never around it.
    std::mutex m_recording;
    fs::path m_root;
    std::string m_url;
    std::string m_database;
    std::vector<Copy> m_copies;
    std::vector<Copy> m_inStep;
    std::string m_stepName;
    std::string m_lastText;
    std::size_t m_step = 0;
    int m_count = 0;
    int m_framesInStep = 0;
};

// The sign-up is killed at every moment too: what the server granted before the game stored its reply (the
// welcome gifts, the first day's reward) is granted again on the next start, and never twice.
TEST_P(KilledGame, AClassicGameFromTheSignUpToTheResult)
{
    startApplication();
    payingStep("the sign-up", [&] { ASSERT_TRUE(player.passTitle(false, nullptr, "Rune")); });
    payingStep("buying an item and starting", [&] {
        tapAndRun(kNormalRow);
        ASSERT_TRUE(runUntil([&] { return d.find<ClassicModeLayer>() != nullptr; }));
        frames(0.5f);
        std::vector<engine::Sprite*> stones;
        for (engine::Sprite* sprite : d.findAll<engine::Sprite>())
            if (journey::showsFrame(sprite, ClassicModeLayer::lookOf(GAMEMODE_NORMAL).stone))
                stones.push_back(sprite);
        ASSERT_FALSE(stones.empty());
        ASSERT_TRUE(d.tap(stones.front()));
        ASSERT_TRUE(runUntil([&] { return d.find<LayerReadyLevel>() != nullptr; }));
        frames(0.5f);
        ASSERT_TRUE(d.tap(d.findByTag(kFirstReadyItem, d.find<LayerReadyLevel>())));
        frames(0.2f);
        tapAndRun(kReadyStart, 2);
    });
    payingStep("a swap that clears the level", [&] { ASSERT_TRUE(player.swap()); });
    step("the page turn to the next level", [&] { ASSERT_TRUE(player.tapResultButton()); });
    step("a swap", [&] { ASSERT_TRUE(player.swap()); });
    step("an item", [&] { ASSERT_TRUE(player.useItem()); });
    swapUntilTheContinueOffer();
    payingStep("a continue bought for a gem", [&] { ASSERT_TRUE(player.answerContinue(true)); });
    swapUntilTheContinueOffer();
    step("the continue refused", [&] { ASSERT_TRUE(player.answerContinue(false)); });
    step("home from the result", [&] { ASSERT_TRUE(player.tapResultButton()); });
    checkRestarts();
}

// The sign-up, killed at every moment in the classic game, is only played through here. The first stage is cleared and
// paid, and the result popup leads on to the second stage, which plays on.
TEST_P(KilledGame, AQuestGameFromOpeningQuestPlayThroughAClearToTheNextStage)
{
    startApplication();
    play("the sign-up", [&] { ASSERT_TRUE(player.passTitle(false, nullptr, "Rune")); });
    step("opening quest play for gems", [&] {
        tapAndRun(kQuestRow);
        ASSERT_TRUE(runUntil([&] { return player.topPopup() != nullptr; }));
        frames(0.5f);
        ASSERT_TRUE(player.answer(POPUP_RESULT_OK));
        frames(0.5f);
    });
    payingStep("starting the first stage", [&] {
        tapAndRun(kQuestRow);
        ASSERT_TRUE(runUntil([&] { return d.find<QuestModeLayer>() != nullptr; }));
        frames(0.5f);
        tapAndRun(kQuestStart, 2);
    });
    payingStep("the swap that clears the stage", [&] { ASSERT_TRUE(player.swap()); });
    ASSERT_EQ(player.place(), "result");
    // The first clear's gem is told of by a notice over the result.
    play("the gem notice", [&] { ASSERT_TRUE(player.answer(POPUP_RESULT_OK)); });
    payingStep("the next stage for a heart", [&] { ASSERT_TRUE(player.tapResultButton()); });
    ASSERT_EQ(player.place().rfind("quest S2", 0), 0u) << text(player.observe());
    step("a swap", [&] { ASSERT_TRUE(player.swap()); });
    checkRestarts();
}

INSTANTIATE_TEST_SUITE_P(Hosts, KilledGame, ::testing::Values(HostKind::Desktop, HostKind::StoresAtOnce),
                         [](const ::testing::TestParamInfo<HostKind>& info) { return nameOf(info.param); });

} // namespace
