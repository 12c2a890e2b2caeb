#pragma once

#include "Classes/frontend/MaskOnlyPopup.h"

#include <string>

class RewardInfo;

/// On the first login of a day: the rewards of the first five login days, the days already reached stamped, and
/// today's stamp pressed on with a flourish. The reward itself reaches the player through the server's statistics;
/// this only shows it. OK reports `POPUP_RESULT_OK`, the back key the default `POPUP_RESULT_CANCEL`.
class DailyRewardLayer : public MaskOnlyPopup
{
public:
    static constexpr int kDays = 5;

    static DailyRewardLayer* create();
    using LayerPopup::init;
    bool init() override;

    /// "1000G", or the localised count of gems.
    static std::string rewardText(const RewardInfo& reward);

private:
    void addBoard();
    void addOkButton();
    void addHeading();
    void addRewardLine(int loginDay);
    void addDay(int day, int loginDay);
    void pressTodaysStamp(engine::Node* stamp);
};
