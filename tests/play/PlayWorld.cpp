/*
 * Sets up the process-wide game state a play screen starts from, then plays through it with taps
 * and steps of the driver's clock. The constructor fills the stage tables and picks a stage; a
 * test may pick another with choose or chooseQuestStage, and startClassic then runs the scene.
 * From there settle and playHintMove alternate: one waits for a free board, the other spends it on
 * a move. The live screen is held by g_Data, not by the world.
 */
#include "PlayWorld.h"

#include "Classes/data/KGlobalData.h"
#include "Classes/data/KMsgSystem_Manager.h"
#include "Classes/data/MissionInfo.h"
#include "Classes/data/ReadyGameInfo.h"
#include "Classes/play/BoardGeometry.h"
#include "Classes/play/HintGameLayer.h"
#include "Classes/play/PuzzleLayer.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/MenuItemSprite.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <json/json.h>
#include <utility>

namespace playtest {
namespace {
// Stage records: number/kind/grade/stage/gem/limit mode/limit/stars/-/clear 1/data 1/clear 2/data 2/targets/gold.
const char* const kStages[] = {
    "1/1/1/1/5/1/20/900,600/x/0/0/0/0/200,300,400,500,600/100",
    "2/1/1/2/5/1/3/900,600/x/0/0/0/0/2000,3000,4000,5000,6000/100",
    "3/1/2/1/5/1/20/900,600/x/0/0/0/0/0,30,40,50,60/100",
    "4/1/3/1/10/1/25/900,600/x/0/0/0/0/9000/100",
    "5/2/1/1/3/1/20/900,600/x/1/1,15/2/1,2/3000/150",
};
} // namespace

PlayWorld::PlayWorld() : PlayWorld(testsupport::Driver::Options{}) {}

PlayWorld::PlayWorld(testsupport::Driver::Options options) : m_driver(std::move(options))
{
    for (const char* sheet : {"image1-hd.plist", "image2-hd.plist", "AT_QuestMode.plist", "AT_PuzzleBoard.plist"})
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    Json::Value raws(Json::arrayValue);
    for (const char* stage : kStages) {
        Json::Value element;
        element["data"] = stage;
        raws.append(element);
    }
    // The tables have to be filled before choose runs below, because it picks a stage by its index
    // in them.
    MissionInfo::parseMissionInfo(raws);
    g_Data.ChanceInit();
    g_Data._bExistSaveGame = 0;
    g_MsgManager.Reset();
    g_Data.startMsgLoop();
    m_driver.setWallClock(1767225600);
    choose(GAMEMODE_EASY, 0);
}

PlayWorld::~PlayWorld() = default;

void PlayWorld::choose(GameMode mode, int stage, int level)
{
    ReadyGameInfo* ready = ReadyGameInfo::sharedInstance();
    ready->selectMissionStage(mode, stage);
    // Level 1 is where a chosen stage begins, so level 3 advances twice and level 1 not at all.
    for (int l = 1; l < level; ++l)
        ready->gotoNextLevel();
    ready->clearChooseItems();
}

void PlayWorld::chooseQuestStage(const std::string& record)
{
    Json::Value raws(Json::arrayValue);
    Json::Value stage;
    stage["data"] = record;
    raws.append(stage);
    MissionInfo::parseMissionInfo(raws);
    // The one record just parsed sits at index 0.
    choose(GAMEMODE_QUEST, 0);
}

PuzzleLayer* PlayWorld::startClassic(int kind, int arg)
{
    // What settle answers is dropped here, so a screen whose board stayed locked is still
    // returned; a test that depends on a free board calls settle itself.
    m_driver.run(PuzzleLayer::scene(kind, arg, SUBLAYER_EASY));
    settle();
    return screen();
}

PuzzleLayer* PlayWorld::screen() const
{
    // Read afresh on each call, so a pointer kept by a test may be out of date once another play
    // screen has opened.
    return g_Data._pPuzzleLayer;
}

bool PlayWorld::passHintPage()
{
    auto* page = m_driver.find<HintGameLayer>();
    if (!page)
        return false;
    // The search for the button starts at the page's own menu, so that no button of the play
    // screen behind it gets tapped.
    engine::Node* menu = page->getChildByTag(HintGameLayer::kMenuTag);
    auto* start = menu ? m_driver.find<engine::MenuItemSprite>(menu) : nullptr;
    return start && m_driver.tap(start);
}

bool PlayWorld::settle(float seconds)
{
    // The state is looked at before each step of 0.1 s, so a board that is already free costs no
    // game time.
    for (float t = 0; t < seconds; t += 0.1f) {
        passHintPage();
        PuzzleLayer* layer = screen();
        // Idle alone is not enough: the lock flag, queued messages, cells still being revealed or
        // an open hint page each mean that play has not been handed back.
        if (layer && layer->body()->m_sState == PZSTATE_IDLE && !(layer->body()->m_nFlags & PZBODY_LOCKED) &&
            g_MsgManager.IsEmpty() && layer->boardView()->revealCount() == 0 && !m_driver.find<HintGameLayer>())
            return true;
        m_driver.step(0.1f);
    }
    return false;
}

bool PlayWorld::playHintMove()
{
    PuzzleLayer* layer = screen();
    if (!layer)
        return false;
    stHintArray hint;
    layer->body()->MakeHint(hint);
    // With no hint, entry[0] holds no move to tap.
    if (hint.count < 1)
        return false;
    m_driver.tap(cellView(hint.entry[0].x1, hint.entry[0].y1));
    m_driver.tap(cellView(hint.entry[0].x2, hint.entry[0].y2));
    // True means that both taps were sent, not that the swap has finished; settle waits for that.
    return true;
}

engine::Vec2 PlayWorld::cellView(int column, int row)
{
    const engine::Vec2 world = BoardGeometry::classic().centre(static_cast<float>(column), static_cast<float>(row));
    return testsupport::Driver::toView(world);
}

bool heard(const testsupport::Driver& d, const std::string& file)
{
    const auto sounds = d.soundsPlayed();
    return std::find(sounds.begin(), sounds.end(), file) != sounds.end();
}

std::vector<std::pair<std::string, engine::Rect>> shownLabelBoxes(testsupport::Driver& d, const engine::Node* root)
{
    std::vector<std::pair<std::string, engine::Rect>> boxes;
    for (engine::LabelTTF* label : d.findAll<engine::LabelTTF>(root)) {
        if (!testsupport::Driver::isShown(label) || label->getString().empty())
            continue;
        const engine::Rect box = label->getBoundingBox();
        // The box is in the parent's coordinates, so the parent converts it. Converting both
        // corners carries the parents' scale into the size: a box from 10 to 30 under a parent at
        // 100 with scale 2 becomes 120 to 160.
        const engine::Vec2 low = label->getParent()->convertToWorldSpace({box.getMinX(), box.getMinY()});
        const engine::Vec2 high = label->getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
        boxes.emplace_back(label->getString(), engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y));
    }
    return boxes;
}

void expectLabelsOnScreen(testsupport::Driver& d, const engine::Node* root, const std::string& where)
{
    for (const auto& [text, box] : shownLabelBoxes(d, root)) {
        // Half a unit of slack on each side of the 320 wide screen absorbs rounding: -0.4 passes
        // and 320.6 fails.
        EXPECT_GE(box.getMinX(), -0.5f) << where << ": " << text;
        EXPECT_LE(box.getMaxX(), 320.5f) << where << ": " << text;
    }
}

std::string PlayWorld::shotPath(const std::string& name) const
{
    // TESSARION_SHOTS keeps the pictures for a look after the run; by default they go with the data folder.
    const char* keep = std::getenv("TESSARION_SHOTS");
    return (keep && *keep ? std::string(keep) + "/" : m_driver.dataFolder()) + name;
}

} // namespace playtest
