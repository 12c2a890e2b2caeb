// A second process for the restart tests: it writes or reads the player's data in the folder it is given, as
// the game does at start-up and during play, and prints what it found one "name value" line at a time.
#include "Classes/data/AchievementData.h"
#include "Classes/data/FileOps.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/KGlobalData.h"
#include "Classes/data/LoginInfo.h"
#include "Classes/data/MigrationData.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/data/SaveGame.h"
#include "Classes/data/SecurePref.h"
#include "DataFolder.h"
#include "SavedBodies.h"
#include "StoredProgress.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/WriteQueue.h"

#include <json/json.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* kAchievements = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict><key>achievements</key><array>
<dict><key>aid</key><string>combo_3</string><key>name</key><string>Triple</string>
<key>desc</key><string>Three in a row</string><key>score</key><string>10</string><key>target</key><string>2</string></dict>
</array></dict></plist>)";

Json::Value stageTable()
{
    Json::Value raws(Json::arrayValue);
    for (int stage = 1; stage <= 3; ++stage) {
        Json::Value element;
        element["data"] = "1/1/1/" + std::to_string(stage) + "/5/1/20/900,600/x/0/0/0/0/100,200/50";
        raws.append(element);
    }
    return raws;
}

/// The start-up reads of the title screen. A preference file that cannot be read stops the program first, as
/// it stops the desktop program: the line it prints is the one the desktop program would show.
void startUp()
{
    if (const auto failure = SecurePref::sharedInstance()->readFailure()) {
        std::printf("refused: %s\n", failure->c_str());
        std::exit(0);
    }
    ReadyGameInfo::sharedInstance()->loadData();
    LoginInfo::sharedInstance();
    MissionInfo::parseMissionInfo(stageTable());
    AchievementData::initAchievementsFromXml(kAchievements);
    KDataBase::sharedDataBase()->LoadRecord();
    MyData_LoadGame();
}

void play()
{
    SecurePref* store = SecurePref::sharedInstance();
    store->setFloatForKey("MusicVolume", 0.4f);
    store->setBoolForKey("IsFullScreenMode", false);
    store->flush();
    GameStat* stat = LoginInfo::sharedInstance()->getGameStat();
    stat->setNickname("Rune$Master^`");
    stat->setGemCount(123);
    stat->setGoldCount(456);
    LoginInfo::sharedInstance()->decreaseHeart();
    LoginInfo::sharedInstance()->decreaseHeart();
    MissionInfo::getMissionInfo(GAMEMODE_EASY, 1)->setCleared(2);
    ReadyGameInfo::sharedInstance()->selectMissionStage(GAMEMODE_EASY, 1);
    ReadyGameInfo::sharedInstance()->addChooseItem(3);
    ReadyGameInfo::sharedInstance()->saveData();
    stScoreRecord game;
    game.TotalScore = 4200;
    game.LongestCombo = 6;
    game.embestStage = 9;
    KDataBase::sharedDataBase()->addNewRecord(game);
    AchievementData::checkAchievement_Combo(3);
    AchievementData::checkAchievement_Combo(4);
    g_Data._bExistSaveGame = 1;
    g_Data._stSaveBody = SavedBodies::marked(77);
    MyData_SaveGame();
}

void reportGame()
{
    if (g_Data._bExistSaveGame)
        std::printf("game %d\n", SavedBodies::markerOf(g_Data._stSaveBody));
    else
        std::printf("game none\n");
}

void report()
{
    SecurePref* store = SecurePref::sharedInstance();
    GameStat* stat = LoginInfo::sharedInstance()->getGameStat();
    const stScoreRecord& record = KDataBase::sharedDataBase()->record;
    const AchievementData& combo = AchievementData::getAchievements().at(0);
    std::printf("music %.2f\n", static_cast<double>(store->getFloatForKey("MusicVolume", 0.9f)));
    std::printf("fullscreen %d\n", store->getBoolForKey("IsFullScreenMode", true));
    std::printf("nickname %s\n", stat->getNickname().c_str());
    std::printf("gems %d\ngold %d\nhearts %d\n", stat->getGemCount(), stat->getGoldCount(), stat->getRemainHeart());
    std::printf("stars %d\nreached %d\n", MissionInfo::getMissionInfo(GAMEMODE_EASY, 1)->getStarCount(),
                MissionInfo::getMyLevel(GAMEMODE_EASY));
    std::printf("stage %d\nitem %d\n", ReadyGameInfo::sharedInstance()->getStage(),
                ReadyGameInfo::sharedInstance()->getChooseItemId(0));
    std::printf("score %d\ncombo %d\nlevel %d\n", record.TotalScore, record.LongestCombo, g_Data._nPlayerLevel);
    std::printf("achievement %d%%\n", combo.getCompletePercent());
    reportGame();
}

/// The title screen's conversion of old data; the number of passes that converted something.
int migrate()
{
    int passes = 0;
    for (; MigrationData::checkMigration() && passes < 10; ++passes) {
        g_Data._bExistSaveGame = 0;
        MyData_SaveGame();
        clearOldGlobalData();
    }
    return passes;
}

/// A start of a newcomer's game over whatever the folder holds: the old data is converted before any stage
/// table is known, then the tables come, and what the game goes on to use is printed.
void reportBounds()
{
    if (const auto failure = SecurePref::sharedInstance()->readFailure()) {
        std::printf("refused: %s\n", failure->c_str());
        return;
    }
    ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    ready->loadData();
    migrate();
    MissionInfo::parseMissionInfo(fullStageTable());
    std::string reached = "reached", next = "next", stars = "stars";
    for (int mode = 0; mode < kGameModeCount; ++mode) {
        const auto m = static_cast<GameMode>(mode);
        reached += " " + std::to_string(MissionInfo::getMyLevel(m));
        next += " " + std::to_string(MissionInfo::getNextLevelIndex(m));
        stars += " ";
        for (int i = 0; i < MissionInfo::getAllMissionCount(m); ++i)
            stars += std::to_string(MissionInfo::getMissionInfo(m, i)->getStarCount());
    }
    std::printf("%s\n%s\n%s\n", reached.c_str(), next.c_str(), stars.c_str());
    std::printf("ready %d %d %d %d\n", ready->getGameMode(), ready->getStage(), ready->getLevel(),
                ready->getOldLevelValue());
    std::printf("last %d\n", ready->isLastStage());
}

FaultyFileOps::Mode modeNamed(const char* name)
{
    if (std::strcmp(name, "once") == 0)
        return FaultyFileOps::Mode::Once;
    if (std::strcmp(name, "for-good") == 0)
        return FaultyFileOps::Mode::FromThenOn;
    return FaultyFileOps::Mode::DiskFull;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const std::string command = argv[1];
    engine::FileUtils::instance().setWritablePath(argv[2]);
    if (command == "play") {
        // Every write is held until the program ends, so only the queue's run at exit puts them on disk.
        static auto* held = new GatedFileOps;
        FileOps::install(held);
        engine::WriteQueue::instance();
        std::atexit([] { held->open(); });
        startUp();
        play();
        std::printf("played\n");
    } else if (command == "report") {
        startUp();
        report();
    } else if (command == "migrate") {
        startUp();
        const int passes = migrate();
        std::printf("passes %d\nreached %d\n", passes, MissionInfo::getMyLevel(GAMEMODE_NORMAL));
    } else if (command == "bounds") {
        reportBounds();
    } else if (command == "save" && argc == 6) {
        // save <folder> <failing call> <once|for-good|disk-full> <marker, or "none" to end the game>
        FaultyFileOps faulty(std::atoi(argv[3]), modeNamed(argv[4]));
        FileOps::install(&faulty);
        startUp();
        const bool none = std::strcmp(argv[5], "none") == 0;
        g_Data._bExistSaveGame = none ? 0 : 1;
        g_Data._stSaveBody = SavedBodies::marked(none ? 0 : std::atoi(argv[5]));
        MyData_SaveGame();
        // Later flushes, as an option change makes, must not claim a game that is not in the file.
        SecurePref::sharedInstance()->setIntegerForKey("LaterFlush", 1);
        SecurePref::sharedInstance()->flush();
        FileOps::install(nullptr); // once the queued writes are done
        std::printf("calls %d\n", faulty.calls());
    } else if (command == "load") {
        startUp();
        reportGame();
    } else {
        return 2;
    }
    return 0;
}
