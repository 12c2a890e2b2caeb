#pragma once

#include "Classes/data/GameMode.h"

#include <json/value.h>

#include <memory>
#include <string>
#include <string_view>

/// What a stage limits: its limit data is a move count or a number of seconds.
enum LimitMode : int32_t
{
    LIMIT_SPIRIT = 1, ///< the stage limits moves
    LIMIT_TIME = 2,   ///< the stage limits seconds
};

/// The goal kinds of quest stages; how each is played belongs to the quest stage objects.
enum ClearType : int32_t
{
    CLEARTYPE_SHAPE = 1,
    CLEARTYPE_COMBO = 2,
    CLEARTYPE_TUPLE = 3,
    CLEARTYPE_ICE = 4,
    CLEARTYPE_POISON = 5,
    CLEARTYPE_QUESTION = 6,
};

/// One stage definition of the server's raw data, with the best stars the player earned on it.
///
/// The per-mode tables are built from the cached raw data at the start of each run, in the server's order; a
/// stage's index in its table is what the ready-game choice calls the stage. Reached stages and stars live in
/// the preference store.
class MissionInfo
{
public:
    static constexpr int kFieldCount = 15;
    static constexpr int kMaxStars = 3;
    /// The most stages a mode holds: the server numbers them from 1 to 9999, and takes reached stages up to that.
    static constexpr int kMaxStages = 9999;

    /// The stage of one "data" text, or nullptr when the text lacks fields.
    static std::unique_ptr<MissionInfo> fromRecord(std::string_view data);

    /// Rebuilds the four tables from the "mission" raws array; elements that are not stage records are skipped.
    static void parseMissionInfo(const Json::Value& raws);
    static int getAllMissionCount(GameMode mode);
    /// The stage at a 0-based index, or nullptr outside the table.
    static MissionInfo* getMissionInfo(GameMode mode, int index);
    static int getMyLevel(GameMode mode);
    /// The index of the stage to offer next; -1 for a mode without stages.
    static int getNextLevelIndex(GameMode mode);
    /// Sets the reached stage (up or down) and stores it, unflushed.
    static void updateMyLevel(GameMode mode, int stage);

    void setCleared(int stars);
    int getStarCount() const { return m_starCount; }
    bool isCleard() const;
    /// The n-th (from 1) target score divided by 100; 0 when there is none.
    int getTargetScore(int n) const;

    int getSpirit() const { return m_spirit; }
    GameMode getGameMode() const { return m_gameMode; }
    int getMissionNo() const { return m_missionNo; }
    int getGrade() const { return m_grade; }
    int getStage() const { return m_stage; }
    int getGem() const { return m_gem; }
    int getGold() const { return m_gold; }
    int getLimitMode() const { return m_limitMode; }
    int getLimitData() const { return m_limitData; }
    int get2StarScore() const { return m_twoStarScore; }
    int get3StarScore() const { return m_threeStarScore; }
    int getClearType1() const { return m_clearType1; }
    const std::string& getClearData1() const { return m_clearData1; }
    void setClearData1(std::string data) { m_clearData1 = std::move(data); }
    int getClearType2() const { return m_clearType2; }
    const std::string& getClearData2() const { return m_clearData2; }
    void setClearData2(std::string data) { m_clearData2 = std::move(data); }
    const std::string& getTargetScores() const { return m_targetScores; }
    void setTargetScores(std::string scores) { m_targetScores = std::move(scores); }

private:
    int32_t m_spirit = 0;
    GameMode m_gameMode = GAMEMODE_EASY;
    int32_t m_missionNo = 0;
    int32_t m_grade = 0;
    int32_t m_stage = 0;
    int32_t m_gem = 0;
    int32_t m_gold = 0;
    int32_t m_limitMode = 0;
    int32_t m_limitData = 0;
    int32_t m_twoStarScore = 0;
    int32_t m_threeStarScore = 0;
    int32_t m_clearType1 = 0;
    std::string m_clearData1;
    int32_t m_clearType2 = 0;
    std::string m_clearData2;
    std::string m_targetScores;
    int32_t m_starCount = 0;
};
