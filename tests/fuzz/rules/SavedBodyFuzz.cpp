// Reads a saved rule-body record the way a resumed game does: the record is checked first, and only a
// usable one is loaded. The bytes after the record are a script of touches, frames and items played on
// the loaded body; whatever they do, the body must keep saving records that the check accepts.
#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/rules/KPuzzleBody_Quest.h"
#include "Classes/rules/KPuzzleBody_SinglePlay.h"
#include "Classes/rules/KQuestLevelManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

/// The script after the record, read one byte at a time (0 once it runs out).
struct Script
{
    const std::uint8_t* at;
    const std::uint8_t* end;
    bool more() const { return at < end; }
    int next() { return at < end ? *at++ : 0; }
};

void drain()
{
    while (!g_MsgManager.IsEmpty())
        g_MsgManager.Pop();
}

template <class Body> void play(Body& body, Script& script)
{
    for (int steps = 0; script.more() && steps < 512; ++steps) {
        const int action = script.next();
        const int a = script.next(), b = script.next();
        switch (action % 10) {
        case 0:
        case 1:
            body.CTRL_SelectRune(static_cast<unsigned short>(a % 8), static_cast<unsigned short>(b % 9));
            break;
        case 2:
        case 3: // a frame, after the screen's animations ended
            body.m_fChangeTime = kChangeWait;
            body.m_fCrashTime = kCrashWait;
            body.m_fDropTime = kDropWait;
            body.GD__ACT_Match(static_cast<float>(a) / 64.0f);
            break;
        case 4:
            g_Data._bFreeItemUse = b & 1;
            if (body.tryUseItem(a % 12 - 1) == USEITEM_OK)
                body.doUseItem(a % 12 - 1);
            g_Data._bFreeItemUse = 0;
            break;
        case 5:
            body.CTRL_PaintPoint(static_cast<short>(a % 7 - 1), static_cast<short>(b % 9 - 1));
            if (b & 0x80)
                body.GD__DoPaint();
            break;
        case 6:
            body.CTRL_CrashPoint(static_cast<short>(a % 7 - 1), static_cast<short>(b % 9 - 1));
            if (b & 0x80)
                body.GD__DoCrash();
            break;
        case 7:
            body.GD__MakeItemByRandom();
            break;
        case 8: // the screen's answers: next level, retry
            body.m_nFlags |= (a & 1 ? PZBODY_NEXTLEVEL | PZBODY_PAGEREADY : PZBODY_RETRY);
            if (body.m_sState == PZSTATE_PREPARING)
                body.M__StartGame();
            break;
        default:
            if (a == 0) {
                stHintArray hint;
                body.MakeHint(hint);
            }
            break;
        }
        drain();
    }
    stPuzzleBody again;
    body.Save(again);
    if (!again.isUsable())
        std::abort();
}

/// The goal shapes of a resumed stage, from the ids the record keeps.
void rebuildShapes(KQuestLevelData& stage)
{
    std::string ids;
    for (std::int16_t id : stage.m_sShapeId)
        ids += std::to_string(id < 0 ? 0 : id) + ",";
    g_Data._questLevelManager.addLevelDataMission(0, &stage, QMISSION_SHAPE, ids);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < stPuzzleBody::kSize + 1)
        return 0;
    stPuzzleBody record;
    std::memcpy(record.bytes.data(), data, stPuzzleBody::kSize);
    if (!record.isUsable())
        return 0;
    Script script{data + stPuzzleBody::kSize + 1, data + size};
    std::srand(data[stPuzzleBody::kSize]);
    if (data[stPuzzleBody::kSize] & 1) {
        KQuestLevelData stage;
        KPuzzleBody_Quest body;
        body.M__Init(5, 7);
        body.m_pLevelData = &stage;
        body.Load(record);
        rebuildShapes(stage);
        body.AttachGoalShapes();
        body.m_nPlayType = 1;
        play(body, script);
    } else {
        KPuzzleBody_SinglePlay body;
        body.M__Init(5, 7);
        body.Load(record);
        body.m_nPlayType = 1;
        play(body, script);
    }
    drain();
    return 0;
}
