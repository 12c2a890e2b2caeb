// server_balance: plays every stage of the stage tables with three bots on the real rule bodies and prints each
// stage's clear rate, then checks the balance the tables promise.
//
//     server_balance [--stages DIR] [--seeds N] [--mode easy|normal|hard|quest] [--first N] [--last N]

#include "StagePlayer.h"

#include "Classes/data/MissionInfo.h"
#include "engine/platform/FileUtils.h"
#include "server/StageTables.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <json/json.h>
#include <unistd.h>

using namespace tessarion;
using balance::Bot;
using balance::StagePlayer;

namespace {

// While rateStage adds up games the three rates hold win counts; after its division they are
// shares from 0 to 1.
struct Rates
{
    double hint = 0, look = 0, spirit = 0;
    int medianMoves = 0; ///< swaps the two good bots took in the games they won
    // Hint wins do not count here, so a stage that only the hint follower wins has a best of 0.
    double best() const { return std::max(look, spirit); }
};

// The index is the mode number used throughout: 0 to 2 are the classic modes, 3 is quest.
const char* const kModeNames[] = {"easy", "normal", "hard", "quest"};

// Plays `seeds` games per bot on one stage. `seeds` must be above zero, since the rates are
// divided by it; the option's check sees to that.
Rates rateStage(int mode, int stage, int seeds)
{
    Rates r;
    std::vector<int> moves;
    for (int seed = 1; seed <= seeds; ++seed) {
        // All three bots get the same seed for a game, and a rerun repeats it. Seed 1 on stage 1
        // of easy gives 7919 + 104729 + 0 = 112648.
        const auto s = static_cast<std::uint32_t>(seed * 7919 + stage * 104729 + mode);
        auto play = [&](Bot bot) {
            return mode == 3 ? StagePlayer::playQuestStage(stage, bot, s)
                             : StagePlayer::playClassicStage(mode, stage, bot, s);
        };
        r.hint += play(Bot::Hint).cleared;
        // Each bot is paired with the address of its own rate, so one loop body fills both fields.
        for (auto [bot, rate] : {std::pair{Bot::Lookahead, &r.look}, std::pair{Bot::Spirit, &r.spirit}}) {
            const balance::Outcome o = play(bot);
            *rate += o.cleared;
            if (o)
                moves.push_back(o.moves);
        }
    }
    // Swap counts of both bots are pooled. With an even count the upper middle one is taken: of 4
    // entries, the third.
    std::sort(moves.begin(), moves.end());
    r.medianMoves = moves.empty() ? 0 : moves[moves.size() / 2];
    r.hint /= seeds;
    r.look /= seeds;
    r.spirit /= seeds;
    return r;
}

/// Mean of the best bot's rate over the first and the last third of a mode's stages.
bool falls(const std::vector<Rates>& rates)
{
    // Ten stages give a third of 3: the first three are weighed against the last three and the
    // middle four are left out. Both sums have equally many terms, so they compare without
    // dividing.
    const std::size_t third = rates.size() / 3;
    double first = 0, last = 0;
    for (std::size_t i = 0; i < third; ++i) {
        first += rates[i].best() + rates[i].hint;
        last += rates[rates.size() - 1 - i].best() + rates[rates.size() - 1 - i].hint;
    }
    // Fewer than three stages show no trend and pass. Equal sums do not count as falling.
    return third == 0 || last < first;
}

// Returns 0 when every check holds, 2 when one fails and 1 when no scratch folder can be made;
// CLI11_PARSE returns early with its own code on bad options or --help.
int run(int argc, char** argv)
{
    std::string stages = TESSARION_STAGES_DIR;
    int seeds = 10;
    std::string only;
    int first = 1;
    int last = 9999;
    CLI::App app{"Clear rates of the stage tables, played by bots on the real rule bodies"};
    app.add_option("--stages", stages, "Folder of the stage tables");
    app.add_option("--seeds", seeds, "Games per stage and bot")->check(CLI::PositiveNumber);
    app.add_option("--mode", only, "Only this mode")->check(CLI::IsMember({"easy", "normal", "hard", "quest"}));
    app.add_option("--first", first, "First stage to play")->check(CLI::PositiveNumber);
    app.add_option("--last", last, "Last stage to play")->check(CLI::PositiveNumber);
    CLI11_PARSE(app, argc, argv);

    // The rule bodies record stars and reached stages in the preference store; keep that out of the way.
    std::string scratch = (std::filesystem::temp_directory_path() / "tessarion-balance-XXXXXX").string();
    // mkdtemp writes the real name over the X's, so from here on `scratch` names the new folder.
    // It has to be set as the writable path before the first game is played.
    if (!mkdtemp(scratch.data()))
        return 1;
    engine::FileUtils::instance().setWritablePath(scratch + "/");

    const server::StageTables tables = server::StageTables::load(stages);
    Json::Value raws(Json::arrayValue);
    for (const auto& row : tables.missionRows()) {
        Json::Value element(Json::objectValue);
        element["data"] = row;
        raws.append(element);
    }
    MissionInfo::parseMissionInfo(raws);

    // A failed check only clears this flag, so the remaining stages are still played and printed.
    bool sound = true;
    // Always ten games, whatever --seeds or --mode say; nine wins are just enough for the 0.9
    // limit.
    const double firstLevel = [&] {
        int won = 0;
        for (int seed = 1; seed <= 10; ++seed)
            won += StagePlayer::playClassicLevel(0, 1, 1, Bot::Hint, static_cast<std::uint32_t>(seed)).cleared;
        return won / 10.0;
    }();
    std::printf("first easy level, hint follower: %.1f (wants 0.9 or more)\n", firstLevel);
    sound = sound && firstLevel >= 0.9;

    std::printf("%-7s %5s %6s %6s %6s %6s\n", "mode", "stage", "hint", "look", "spirit", "swaps");
    for (int mode = 0; mode < 4; ++mode) {
        if (!only.empty() && only != kModeNames[mode])
            continue;
        const int count = mode == 3 ? static_cast<int>(tables.quest().size())
                                    : static_cast<int>(std::count_if(tables.classic().begin(), tables.classic().end(),
                                                                     [&](const auto& s) { return s.mode == mode; }));
        std::vector<Rates> rates;
        // Stages count from 1, and the default `last` of 9999 is cut to the mode's stage count.
        for (int stage = first; stage <= std::min(count, last); ++stage) {
            rates.push_back(rateStage(mode, stage, seeds));
            const Rates& r = rates.back();
            const bool cleared = r.best() > 0;
            sound = sound && cleared;
            std::printf("%-7s %5d %6.2f %6.2f %6.2f %6d%s\n", kModeNames[mode], stage, r.hint, r.look, r.spirit,
                        r.medianMoves, cleared ? "" : "   <- no bot clears it");
            std::fflush(stdout);
        }
        // Judges only the stages played, so --first and --last narrow the trend as well.
        const bool falling = falls(rates);
        sound = sound && falling;
        std::printf("%s: clear rates %s as the mode goes on\n", kModeNames[mode], falling ? "fall" : "do not fall");
    }
    std::filesystem::remove_all(scratch);
    std::printf("%s\n", sound ? "balance holds" : "balance does not hold");
    return sound ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "server_balance: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "server_balance: stopped by an unknown error\n");
    }
    return 1;
}
