#pragma once

#include "Classes/data/GameMode.h"

#include <array>
#include <cstdint>

class MissionInfo;

/// What is played next: the mode, the stage, the level within the stage and up to four items from the ready
/// screen. The maps and the ready screen fill it, the play screens read it and move it on, and it is saved with
/// the game in progress so that a resumed game knows what it was.
class ReadyGameInfo
{
public:
    static constexpr int kItemSlots = 4;
    static constexpr int kLevelsPerStage = 5;
    /// The bonus spirit every game starts with on top of the stage's allowance.
    static constexpr int kBonusSpirit = 7;
    /// The preference keys `storeData` writes.
    static constexpr const char* kKeyMode = "V3_RGI_GameMode";
    static constexpr const char* kKeyLevel = "V3_RGI_Level";
    static constexpr const char* kKeyStage = "V3_RGI_Stage";
    static constexpr const char* kKeyItems = "V3_RGI_Items";

    static ReadyGameInfo* sharedInstance();

    void selectMissionStage(GameMode mode, int stage);
    void gotoNextLevel();

    GameMode getGameMode() const { return m_mode; }
    int getStage() const { return m_stage; }
    int getLevel() const { return m_level; }
    bool isOneStageMode() const { return isOneStageGameMode(m_mode); }
    int getOldLevelValue() const;
    bool isLastStage() const;
    /// The stage's definition, or nullptr when the tables do not hold it.
    MissionInfo* getMissionInfo() const;
    bool getIsClearBonus() const;
    int getLevelMovePoint(bool withoutBonus) const;

    void clearChooseItems();
    void addChooseItem(int itemId);
    void removeChooseItem(int slot);
    int getChooseItemId(int slot) const;
    bool isChosenItem(int itemId) const;
    bool hasEmptySlot() const;

    bool getIsTutorial() const { return m_tutorial; }
    void setIsTutorial(bool tutorial) { m_tutorial = tutorial; }

    /// Writes the choice to the preference store and flushes it.
    void saveData() const;
    /// Writes the choice to the preference store without a flush, for a caller whose own flush must carry it.
    void storeData() const;
    /// Reads the choice back; missing keys give 0 and no items.
    void loadData();

private:
    GameMode m_mode = GAMEMODE_EASY;
    int32_t m_level = 0;
    int32_t m_stage = 0;
    std::array<int16_t, kItemSlots> m_items{};
    bool m_tutorial = false;
};
