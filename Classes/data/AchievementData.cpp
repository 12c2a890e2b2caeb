/*
 * Loads the achievement list, joins each entry with its stored progress and turns game results
 * into new progress. The list is one static vector; loading clears and refills it, so a pointer
 * from find holds only until the next load. The check functions map a game value to ids and raise
 * them through raiseTo without flushing, then flush once if anything changed. Ids that the list
 * lacks are passed over.
 */
#include "Classes/data/AchievementData.h"

#include "Classes/data/AchievementFile.h"
#include "Classes/data/KDataBase.h"
#include "Classes/data/NewAchievementManager.h"
#include "Classes/data/SecurePref.h"
#include "Classes/data/StringUtil.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

std::string progressKey(const std::string& id)
{
    return "Achievement_" + id;
}

void flushStore()
{
    SecurePref::sharedInstance()->flush();
}

} // namespace

std::vector<AchievementData>& AchievementData::getAchievements()
{
    static std::vector<AchievementData> list;
    return list;
}

void AchievementData::initAchievements()
{
    const engine::FileUtils& files = engine::FileUtils::instance();
    const std::string path = files.fullPathForFilename(KLocalizedString("achievements.plist"));
    const auto xml = path.empty() ? std::nullopt : files.readFile(path);
    if (!xml)
        engine::log("achievements file missing");
    // A missing file goes on as empty text, which parses to no entries, so an earlier list is
    // cleared and not kept.
    initAchievementsFromXml(xml ? *xml : std::string());
}

void AchievementData::initAchievementsFromXml(std::string_view xml)
{
    std::vector<AchievementData>& list = getAchievements();
    list.clear();
    SecurePref* store = SecurePref::sharedInstance();
    for (const AchievementFile::Entry& entry : AchievementFile::parse(xml)) {
        AchievementData a;
        // The parser puts all five names in each entry, so at does not throw here; a missing
        // number arrives as "" and atoi makes it 0.
        a.m_id = entry.at("aid");
        a.m_title = entry.at("name");
        a.m_description = entry.at("desc");
        a.m_score = std::atoi(entry.at("score").c_str());
        a.m_target = std::atoi(entry.at("target").c_str());
        // Fits stored progress to the target now in the file: 12 stored with a target of 10 loads
        // as 10, without a banner. The max keeps the upper bound from falling below 0, which clamp
        // does not allow.
        a.m_current = std::clamp(store->getIntegerForKey(progressKey(a.m_id), 0), 0, std::max(a.m_target, 0));
        list.push_back(std::move(a));
    }
}

void AchievementData::setCurrent(int value, bool flush)
{
    const int v = std::min(m_target, value);
    // With target 10 and progress 4, a value of 15 stores 10. Once there, later values return
    // here, so the banner is not queued again.
    if (m_current >= v)
        return;
    m_current = v;
    SecurePref::sharedInstance()->setIntegerForKey(progressKey(m_id), v);
    // A caller that passes false has to flush later, as the check functions do.
    if (flush)
        flushStore();
    if (m_current == m_target)
        NewAchievementManager::sharedInstance()->addNewAchievement(m_description);
}

int AchievementData::getCompletePercent() const
{
    // Widened because 30,000,000 × 100 would overflow an int. The division cuts off, so 2 of 3
    // gives 66.
    return m_target == 0 ? 0 : static_cast<int>(static_cast<long long>(m_current) * 100 / m_target);
}

AchievementData* AchievementData::find(const std::string& id)
{
    for (AchievementData& a : getAchievements())
        if (a.m_id == id)
            return &a;
    return nullptr;
}

bool AchievementData::raiseTo(const std::string& id, int value)
{
    AchievementData* a = find(id);
    if (!a)
        return false;
    // Compared afterwards because setCurrent may ignore the value; a finished achievement reports
    // no change and causes no flush.
    const int before = a->m_current;
    a->setCurrent(value, false);
    return a->m_current != before;
}

bool AchievementData::raiseByOne(const std::string& id)
{
    AchievementData* a = find(id);
    return a && raiseTo(id, a->m_current + 1);
}

void AchievementData::checkAchievement_QuestLevel(int stage)
{
    static constexpr std::array<const char*, 6> kIds = {"level_10", "level_20",  "level_30",
                                                        "level_70", "level_120", "level_180"};
    // Every id gets the stage itself as progress. The call stands left of the || so that one
    // change does not short-circuit the ids after it.
    bool changed = false;
    for (const char* id : kIds)
        changed = raiseTo(id, stage) || changed;
    if (changed)
        flushStore();
}

void AchievementData::checkAchievement_Tuple(int lines)
{
    // Two to five lines have an id each and six or more share one: 8 lines raise tuple_6.
    if (lines <= 1)
        return;
    if (raiseByOne(StringUtil::getFormatString("tuple_%d", std::min(lines, 6))))
        flushStore();
}

void AchievementData::checkAchievement_Combo(int combos)
{
    if (combos <= 0)
        return;
    // Even counts share the achievement of the odd count below them.
    const int step = combos % 2 == 0 ? combos - 1 : combos;
    // Worked through: 4 combos give combo_3, 2 give combo_1, and 12 become 11 and are capped to
    // combo_7.
    if (raiseByOne(StringUtil::getFormatString("combo_%d", std::min(step, 7))))
        flushStore();
}

void AchievementData::checkAchievement_Spirit(int spiritGain)
{
    // Progress is the best single gain in whole multiples, not a sum: a gain of 160 offers 3, 1
    // and 1 to the three ids.
    bool changed = raiseTo("spirit_50", spiritGain / 50);
    changed = raiseTo("spirit_100", spiritGain / 100) || changed;
    changed = raiseTo("spirit_150", spiritGain / 150) || changed;
    if (changed)
        flushStore();
}

void AchievementData::checkAchievement_Score(int score)
{
    if (score < 5000)
        return;
    // The tiers add up: a score of 12000 raises both the 5000 and the 10000 achievement by one.
    bool changed = raiseByOne("turn_score_5000");
    if (score >= 10000)
        changed = raiseByOne("turn_score_10000") || changed;
    if (score >= 20000)
        changed = raiseByOne("turn_score_20000") || changed;
    if (score >= 40000)
        changed = raiseByOne("turn_score_40000") || changed;
    if (changed)
        flushStore();
}

void AchievementData::checkAchievement_IceSurvive(int milestone)
{
    // Matches exact values only; 51 raises nothing.
    const char* id = milestone == 50    ? "ice_turn_50"
                     : milestone == 100 ? "ice_turn_100"
                     : milestone == 200 ? "ice_turn_200"
                                        : nullptr;
    if (id && raiseByOne(id))
        flushStore();
}
