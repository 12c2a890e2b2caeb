// Cost of reading server replies on the game thread, and of a whole command through the desktop host and the
// stand-in server on loopback.

#include "Classes/services/ProtocolCheckServer.h"
#include "Classes/services/ProtocolPopups.h"
#include "Classes/services/QXHttpRequest.h"
#include "desktop/host/DesktopServices.h"
#include "engine/director/Director.h"
#include "engine/platform/FileUtils.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

namespace {

std::string rawDataReply(int stages)
{
    std::string raws;
    for (int i = 0; i < stages; ++i)
        raws += std::string(i ? "," : "") + R"({"data":")" + std::to_string(i + 1) +
                R"(/2/4/1/0/0/0/30000,20000/x/1/5/2/3,4/1000,2000,3000/100"})";
    return R"({"errorCode":0,"errorMsg":"OK","dataVersion":12,"body":{"mission":{"raws":[)" + raws +
           R"(]},"reward":{"raws":[]},"item":{}}})";
}

void BM_ParseRawDataReply(benchmark::State& state)
{
    const std::string reply = rawDataReply(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(QXHttpRequest::parseReply(reply));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}
BENCHMARK(BM_ParseRawDataReply)->Arg(213)->Arg(2000);

class Caller : public engine::Ref
{
public:
    int done = 0;
    void onDone(ProtocolBase*) { ++done; }
};

void BM_CommandRoundTrip(benchmark::State& state)
{
    const auto folder = std::filesystem::temp_directory_path() / ("tessarion-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::FileUtils::instance().setWritablePath(folder.string() + "/");
    engine::Director::instance().setDrawingEnabled(false);
    std::string error;
    auto services = DesktopServices::start({folder.string() + "/", "", "1.0.0", nullptr}, error);
    if (!services) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto caller = engine::make_ref<Caller>();
    // One command, until its reply has been handled; false, with the error code, when it failed.
    auto run = [&](int& code) {
        engine::RefPtr<ProtocolCheckServer> command(ProtocolCheckServer::create(nullptr));
        command->setResultDelegate(caller.get(), &Caller::onDone);
        const int before = caller->done;
        command->execute();
        // Frames run on the real clock, as the game's loop does, so that the reply time limit means what it says.
        auto last = std::chrono::steady_clock::now();
        while (caller->done == before && QXHttpRequest::inFlightCount() > 0) {
            const auto now = std::chrono::steady_clock::now();
            engine::Director::instance().drawFrame(std::chrono::duration<float>(now - last).count());
            last = now;
        }
        code = command->getRequest() ? command->getRequest()->getErrorCode() : 0;
        return caller->done > before;
    };
    int code = 0;
    run(code); // fetches the tables once
    for (auto _ : state)
        if (!run(code)) {
            state.SkipWithError(("the command failed with " + std::to_string(code)).c_str());
            break;
        }
    services.reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_CommandRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
