/*
 * Keeps the week's best score, turn score and per-mode level in `SecurePref` and reports the
 * results that beat them. `reportScore` compares, stores the new marks, then executes a command;
 * `setProtocolParams` sends the fields that were set, and the reply's ranks are stored before a
 * separate ranking request follows.
 */
#include "Classes/services/ProtocolSetScore.h"

#include "Classes/data/LoginInfo.h"
#include "Classes/data/SecurePref.h"
#include "Classes/services/PlayerParams.h"
#include "Classes/services/ProtocolGetMyRanking.h"
#include "engine/base/Log.h"

#include <ctime>

namespace {

constexpr const char* kWeekKey = "V3_LastWeek";
constexpr const char* kScoreKey = "V3_LastScore";
constexpr const char* kTurnScoreKey = "V3_LastTurnScore";

std::string levelKey(int mode)
{
    return "V3_LastLevel_" + std::to_string(mode);
}

} // namespace

// The division steps once per 604800 s: a time value of 226800 gives (226800 + 378000) / 604800 =
// 1, one second less gives 0.
long ProtocolSetScore::weekOf(std::time_t now)
{
    std::tm utc{};
    gmtime_r(&now, &utc);
    return (static_cast<long>(std::mktime(&utc)) + kWeekShift) / kWeekSeconds;
}

void ProtocolSetScore::reportScore(GameMode mode, int score, int turnScore, int level)
{
    SecurePref* store = SecurePref::sharedInstance();
    const std::string week = std::to_string(weekOf(std::time(nullptr)));
    const std::string lastWeek = store->getStringForKey(kWeekKey, "");
    engine::log("Current Day : %s, LastDay : %s", week.c_str(), lastWeek.c_str());
    const bool validMode = isValidGameMode(mode);
    int lastScore = 0, lastTurnScore = 0, lastLevel = 0;
    // Inequality, not "later than": a first run (empty stored week) or a clock set back also
    // clears the marks, and the zeros above then serve as the last results.
    if (week != lastWeek) {
        store->setIntegerForKey(kScoreKey, 0);
        store->setIntegerForKey(kTurnScoreKey, 0);
        for (int m = 0; m < kGameModeCount; ++m)
            store->setIntegerForKey(levelKey(m), 0);
        store->setStringForKey(kWeekKey, week);
        engine::log("ClearRecord");
    } else {
        lastScore = store->getIntegerForKey(kScoreKey, 0);
        lastTurnScore = store->getIntegerForKey(kTurnScoreKey, 0);
        lastLevel = validMode ? store->getIntegerForKey(levelKey(mode), 0) : 0;
    }
    engine::log("Last : %d, %d, %d, Current : %d, %d, %d", lastScore, lastTurnScore, lastLevel, score, turnScore,
                level);
    // A tie is no record. With marks 500 and 60, a game of 450 and 80 sends just the turn score.
    // An invalid mode drops the level, but the scores still count.
    const bool newScore = score > lastScore;
    const bool newTurnScore = turnScore > lastTurnScore;
    const bool newLevel = validMode && level > lastLevel;
    if (!newScore && !newTurnScore && !newLevel) {
        engine::log("No New Record");
        return;
    }
    ProtocolSetScore* command = create(nullptr);
    command->setHideLoading(true);
    if (newScore) {
        command->setScore(score);
        store->setIntegerForKey(kScoreKey, score);
    }
    if (newTurnScore) {
        command->setTurnScore(turnScore);
        store->setIntegerForKey(kTurnScoreKey, turnScore);
    }
    if (newLevel) {
        command->setLevel(mode, level);
        store->setIntegerForKey(levelKey(mode), level);
    }
    store->flush();
    command->execute();
}

void ProtocolSetScore::setProtocolParams(QXHttpRequest* request)
{
    // Fields left at `kNotSet` are omitted, so the server sees just the new bests; a level whose
    // mode has no parameter name is left out too.
    if (m_score != kNotSet)
        request->addPostParam("high", std::to_string(m_score));
    if (m_turnScore != kNotSet)
        request->addPostParam("move", std::to_string(m_turnScore));
    if (m_level != kNotSet)
        if (const char* name = modeParamName(m_mode))
            request->addPostParam(name, std::to_string(m_level));
}

void ProtocolSetScore::handleProtocolResult()
{
    // Ranks are optional here: without them the reply still succeeds, and the ranking request goes
    // out either way.
    const Json::Value& ranks = field(replyBody(), "myRanking");
    if (ranks.isObject())
        LoginInfo::sharedInstance()->getGameStat()->updateGameRank(ranks);
    ProtocolGetMyRanking::sendHidden();
}
