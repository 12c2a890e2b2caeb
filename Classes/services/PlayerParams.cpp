/*
 * Adds the player's wealth and progress to a request, using one table for the mode names.
 */
#include "Classes/services/PlayerParams.h"

#include "Classes/data/LoginInfo.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/services/QXHttpRequest.h"

namespace {
// Indexed by the GameMode value, so the order must follow that enum.
constexpr const char* kModeNames[kGameModeCount] = {"easy", "normal", "hard", "quest"};
}

const char* modeParamName(int mode)
{
    return isValidGameMode(mode) ? kModeNames[mode] : nullptr;
}

void addPlayerParams(QXHttpRequest& request)
{
    // Before the first server statistics both fields are left out, so the server is not sent
    // counts that are not known yet.
    if (const GameStat* stat = LoginInfo::sharedInstance()->getGameStat(); stat && stat->getHasGameStat()) {
        request.addPostParam("gem", std::to_string(stat->getGemCount()));
        request.addPostParam("gold", std::to_string(stat->getGoldCount()));
    }
    for (int mode = 0; mode < kGameModeCount; ++mode)
        request.addPostParam(kModeNames[mode], std::to_string(MissionInfo::getMyLevel(static_cast<GameMode>(mode))));
}
