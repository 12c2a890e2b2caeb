/*
 * Puts the process-wide state that the rule bodies read into a known condition before each test:
 * writable folder, preferences, stage tables, continue chances, item choices and message queue.
 * The folder is shared by all worlds of the process, while the rest is set again by each
 * constructor. Since this state is global, two worlds alive at once would overwrite each other's.
 */
#include "RulesWorld.h"

#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SecurePref.h"
#include "engine/platform/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <json/json.h>
#include <string>
#include <unistd.h>

namespace rulestest {
namespace {
// Stage records: number/kind/grade/stage/gem/limit mode/limit/stars/-/clear 1/data 1/clear 2/data 2/targets/gold.
const char* const kStages[] = {
    "1/1/1/1/5/1/20/900,600/x/0/0/0/0/2000,3000,4000,5000,6000/100",
    "2/1/1/2/5/1/20/900,600/x/0/0/0/0/2000,3000,4000,5000,6000/100",
    "3/1/1/3/0/1/18/900,600/x/0/0/0/0/2500,3500,4500,5500,6500/100",
    "4/1/1/4/0/1/18/900,600/x/0/0/0/0/2500,3500,4500,5500,6500/100",
    "5/1/2/1/5/1/16/900,600/x/0/0/0/0/3000,4000,5000,6000,7000/100",
    "6/1/2/2/0/1/16/900,600/x/0/0/0/0/3000,4000,5000,6000,7000/100",
    "7/1/3/1/10/1/25/900,600/x/0/0/0/0/9000/100",
    "8/1/3/2/0/1/25/900,600/x/0/0/0/0/9500/100",
    "9/2/1/1/3/1/20/900,600/x/1/1,15/2/1,2/3000/150",
    "10/2/1/2/0/2/60/900,600/x/4/4,2/3/2,1/2000/150",
    "11/2/1/3/0/1/25/900,600/x/5/4,2/6/4,2/1000/150",
    "12/2/1/4/0/1/15/900,600/x/0/0/0/0/0/150",
    "13/2/1/5/0/2/45/900,600/x/1/70,33,51/0/0/500/150",
    "14/2/1/6/0/1/30/900,600/x/1/5,0,7,99/0/0/500/150",
};

/// One data folder for the process: the preference store is process-wide and keeps writing to it.
struct ProcessFolder
{
    // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the six X in place, so the
    // pattern must be a writable string; without a folder the process aborts.
    ProcessFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tessarion-rules-XXXXXX";
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path = pattern + "/";
    }
    ~ProcessFolder()
    {
        // The overload with an error code reports failure without throwing, which matters in a
        // destructor that runs at process exit.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

std::string makeFolder()
{
    // Created on the first call and kept until exit, so later worlds get the same path.
    static ProcessFolder folder;
    return folder.path;
}
} // namespace

RulesWorld::RulesWorld() : m_path(makeFolder())
{
    engine::FileUtils::instance().setWritablePath(m_path);
    // Nothing cleared yet: no reached stage, no stars (the preference store outlives each test).
    SecurePref* store = SecurePref::sharedInstance();
    for (int mode = 0; mode < kGameModeCount; ++mode) {
        MissionInfo::updateMyLevel(static_cast<GameMode>(mode), 0);
        // Kind 1 has eight records in kStages and kind 2 has six, so 8 covers either. A key reads,
        // for example, "Mission1Level3_Star".
        for (int stage = 1; stage <= 8; ++stage)
            store->setIntegerForKey("Mission" + std::to_string(mode) + "Level" + std::to_string(stage) + "_Star", 0);
    }
    // The parser takes an array of objects, each with its record string under "data".
    Json::Value raws(Json::arrayValue);
    for (const char* stage : kStages) {
        Json::Value element;
        element["data"] = stage;
        raws.append(element);
    }
    MissionInfo::parseMissionInfo(raws);
    g_Data.ChanceInit();
    g_Data._nInstantItem = KGlobalData::kNoInstantItem;
    g_Data._bFreeItemUse = 0;
    // Needs the parsed table, and also drops items an earlier test had chosen. The queue is reset
    // last so that nothing posted during set-up remains.
    choose(GAMEMODE_EASY, 0);
    g_MsgManager.Reset();
}

RulesWorld::~RulesWorld()
{
    g_MsgManager.Reset();
}

void RulesWorld::choose(GameMode mode, int stage, int level)
{
    ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    ready->selectMissionStage(mode, stage);
    ready->clearChooseItems();
    // Levels count from 1: level 3 advances twice, and 1 or less stays on the first.
    for (int l = 1; l < level; ++l)
        ready->gotoNextLevel();
}

std::vector<tagLogicMsg> RulesWorld::drain()
{
    std::vector<tagLogicMsg> out;
    while (!g_MsgManager.IsEmpty()) {
        // The message is copied out before Pop removes it.
        out.push_back(g_MsgManager.Peek());
        g_MsgManager.Pop();
    }
    return out;
}

} // namespace rulestest
