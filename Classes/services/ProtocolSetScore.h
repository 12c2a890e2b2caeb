#pragma once

#include "Classes/data/GameMode.h"
#include "Classes/services/ProtocolBase.h"

#include <ctime>

/// "SetScore": reports the parts of a finished game that beat this week's marks, then asks for the weekly ranks.
/// Sent with no parent layer and no overlay, so it fails silently.
class ProtocolSetScore : public ProtocolBase
{
public:
    static constexpr int kNotSet = -1;
    /// Seconds added to the UTC time before the week number is taken.
    static constexpr long kWeekShift = 378000;
    static constexpr long kWeekSeconds = 604800;

    static ProtocolSetScore* create(engine::Node* parent)
    {
        return createCommand<ProtocolSetScore>("SetScore", parent);
    }

    /// Decides from the stored weekly marks which of a finished game's results are new bests, stores them and
    /// sends only those. Called by the result popup.
    static void reportScore(GameMode mode, int score, int turnScore, int level);
    /// The week number of a moment, as the weekly marks count weeks.
    static long weekOf(std::time_t now);

    void setScore(int score) { m_score = score; }
    void setTurnScore(int turnScore) { m_turnScore = turnScore; }
    void setLevel(GameMode mode, int level)
    {
        m_mode = mode;
        m_level = level;
    }

    void setProtocolParams(QXHttpRequest* request) override;
    void handleProtocolResult() override;

private:
    GameMode m_mode = GAMEMODE_QUEST;
    int m_score = kNotSet;
    int m_level = kNotSet;
    int m_turnScore = kNotSet;
};
