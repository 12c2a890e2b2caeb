// How fast the stand-in server is ready, and how fast it answers each command with a few hundred players in it.

#include "server/StandInServer.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <httplib.h>
#include <json/json.h>
#include <unistd.h>

namespace {

using tessarion::server::StandInServer;
using tessarion::server::StandInServerOptions;

constexpr int kPlayers = 300;

// mkdtemp writes its letters over the six X's in place, so the pattern must be a writable string
// and holds the real path afterwards. The folder exists on return; removing it is left to the
// caller.
std::string freshFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "tessarion-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

// Counting from 100000 keeps the text equally long for all players: 0 ends in 100000, 299 in
// 100299.
std::string secretOf(int player)
{
    return "bench-player-secret-" + std::to_string(100000 + player);
}

/// A running server with players who have signed in, scored and bought, and a client that keeps its connection.
class PopulatedServer
{
public:
    PopulatedServer()
        : m_folder(freshFolder()), m_server(StandInServerOptions{0, m_folder + "/s.db", TESSARION_STAGES_DIR, "", {}})
    {
        if (!m_server.start())
            throw std::runtime_error(m_server.error());
        m_client = std::make_unique<httplib::Client>("127.0.0.1", m_server.port());
        m_client->set_keep_alive(true);
        m_client->set_tcp_nodelay(true);
        Json::Value raw;
        // The data version must be known before the first call(), which sends it along.
        Json::Reader().parse(m_client->Post("/api/GetRawData", httplib::Params{{"type", "mission"}})->body, raw);
        m_version = std::to_string(raw["dataVersion"].asInt64());
        for (int p = 0; p < kPlayers; ++p) {
            call("RegisterMember", p, {{"nickname", "P" + std::to_string(p)}});
            call("StartGame", p, levels());
            // The remainder is taken before the sum, so high scores lie from 1000 to 1499: player
            // 100 gives 700 % 500 = 200, hence 1200.
            call("SetScore", p,
                 {{"high", std::to_string(1000 + p * 7 % 500)},
                  {"move", std::to_string(p % 90)},
                  {"easy", std::to_string(p % 10)}});
        }
    }
    ~PopulatedServer()
    {
        // The client goes first, closing its kept connection before the server stops; the folder
        // goes last, since the database path lies in it.
        m_client.reset();
        m_server.stop();
        std::filesystem::remove_all(m_folder);
    }

    // Takes the parameters by value because it adds three of its own. They form a multimap, so a
    // key the caller had already set would be sent twice, not replaced. True needs a reply, status
    // 200 and the exact text of a zero errorCode; searching for that text spares the timed loops a
    // JSON parse.
    bool call(const std::string& command, int player, httplib::Params params)
    {
        params.emplace("dataVersion", m_version);
        params.emplace("secret", secretOf(player));
        params.emplace("region", "KR");
        auto res = m_client->Post("/api/" + command, params);
        return res && res->status == 200 && res->body.find("\"errorCode\":0") != std::string::npos;
    }
    static httplib::Params levels() { return {{"easy", "3"}, {"normal", "1"}, {"hard", "0"}, {"quest", "2"}}; }

private:
    // Must stay declared before m_server: members are built in this order, and the server's
    // options read the folder's name.
    std::string m_folder;
    StandInServer m_server;
    std::unique_ptr<httplib::Client> m_client;
    std::string m_version;
};

PopulatedServer& populated()
{
    // Built on first use and kept until exit, so the command benchmarks share one server and its
    // stored data. runCommand asks for it before its loop, which keeps the set-up out of the time.
    static PopulatedServer server;
    return server;
}

void BM_ReadyAfterStart(benchmark::State& state)
{
    const std::string folder = freshFolder();
    for (auto _ : state) {
        StandInServer server({0, folder + "/s.db", TESSARION_STAGES_DIR, "", {}});
        if (!server.start()) {
            state.SkipWithError(server.error().c_str());
            break;
        }
        httplib::Client client("127.0.0.1", server.port());
        auto res = client.Post("/api/CheckServer", httplib::Params{{"dataVersion", "1"}});
        benchmark::DoNotOptimize(res);
        // Stopping is not part of becoming ready, so the clock is held for it.
        state.PauseTiming();
        server.stop();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadyAfterStart)->Unit(benchmark::kMillisecond);

void runCommand(benchmark::State& state, const std::string& command, const httplib::Params& params)
{
    PopulatedServer& server = populated();
    int player = 0;
    int order = 0;
    for (auto _ : state) {
        // A fresh copy for each iteration, because an order id may be added to it. The first
        // iteration sends bench-order-1 as player 0, the second bench-order-2 as player 1.
        httplib::Params sent = params;
        if (command == "SyncPurchaseInfo")
            sent.emplace("orderId", "bench-order-" + std::to_string(++order));
        if (!server.call(command, player++ % kPlayers, sent)) {
            state.SkipWithError(command.c_str());
            break;
        }
    }
}

httplib::Params merged(httplib::Params a, const httplib::Params& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

BENCHMARK_CAPTURE(runCommand, GetRawData, "GetRawData", {{"type", "mission,item,reward"}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runCommand, CheckServer, "CheckServer", {})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runCommand, RegisterMember, "RegisterMember", {{"nickname", "Again"}})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runCommand, StartGame, "StartGame", PopulatedServer::levels())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runCommand, GetMyRanking, "GetMyRanking", {})->Unit(benchmark::kMillisecond);
// The unquoted name only labels the result and the quoted one is the command sent, so these two
// cases of one command need different labels.
BENCHMARK_CAPTURE(runCommand, GetRankingsScore, "GetRankings", {{"type", "2"}})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runCommand, GetRankingsLevel, "GetRankings", {{"type", "1"}})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runCommand, SetScore, "SetScore", {{"high", "1400"}, {"move", "80"}, {"quest", "5"}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(runCommand, SyncPurchaseInfo, "SyncPurchaseInfo",
                  merged(PopulatedServer::levels(), {{"itemId", "qx_10gems"}, {"gem", "1"}, {"gold", "1"}}))
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
