#pragma once

#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/rules/KQuestLevelManager.h"
#include "Classes/rules/stPuzzleBody.h"
#include "engine/base/Ref.h"

#include <cstdint>
#include <memory>
#include <mutex>

class PuzzleLayer;
class PuzzleLayer_Quest;
class PuzzleLoopDelegate;
class LayerMessageDelegate;
class KMessageObj;

/// The game data that outlives screens: the last level's results, the instant item of the ready screen, the
/// saved-game flags and body, the player level, the live play screens and the lock of the message queue.
class KGlobalData
{
public:
    static constexpr int kNoInstantItem = -1;
    static constexpr int kSaveVersion = 100;
    static constexpr int kStartChances = 3;

    KGlobalData();
    ~KGlobalData();
    KGlobalData(const KGlobalData&) = delete;
    KGlobalData& operator=(const KGlobalData&) = delete;

    void Load();
    /// Kept for the callers that mark where the global data would be saved; the saved game has its own writer.
    void Save() {}
    /// Replaces the message pump with a new one; the old one's timer goes with it.
    void startMsgLoop();

    void ChanceInit();
    void ChanceSetNum(int n);
    int ChanceGetNum();

    /// The item id behind a ready-screen item button 0 to 9; -1 for any other button.
    int16_t GetBuyableItem(int button) const;
    /// The image number of an item id; -1 outside the table.
    int GetItemImageID(int item) const;

    int32_t _nLifeLeft = 0;
    int32_t _nInstantItem = kNoInstantItem;
    int32_t _nResultScore = 0;
    int32_t _nResultMoves = 0;
    int32_t _nResultTuples = 0;
    int32_t _nResultCombos = 0;
    int32_t _nResultGold = 0;
    int32_t _nResultGem = 0;
    int32_t _nResultBestMove = 0;
    int32_t _nSaveVersion = 0;
    uint8_t _bExistSaveGame = 0;
    uint8_t _bSaveLoaded = 0;
    int32_t _nPlayerLevel = 0;
    /// The rule-body state of the game in progress.
    stPuzzleBody _stSaveBody;

    /// The live play screens, not owned; each beside the interfaces through which the pump and the toast reach it.
    PuzzleLayer* _pPuzzleLayer = nullptr;
    PuzzleLoopDelegate* _pPuzzleLoop = nullptr;
    LayerMessageDelegate* _pPuzzleMessage = nullptr;
    PuzzleLayer_Quest* _pPuzzleLayerQuest = nullptr;
    PuzzleLoopDelegate* _pPuzzleLoopQuest = nullptr;
    LayerMessageDelegate* _pPuzzleMessageQuest = nullptr;

    KQuestLevelManager _questLevelManager;
    /// The message pump, from `startMsgLoop` on; destroyed before the quest level manager.
    engine::RefPtr<KMessageObj> _pMessageObj;
    uint8_t _bFreeItemUse = 0;
    /// Held by the pump around each peek and pop of the message queue.
    std::mutex _msgLock;
};

/// The one global data of the process.
extern KGlobalData g_Data;
