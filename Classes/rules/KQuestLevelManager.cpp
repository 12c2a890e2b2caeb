/*
 * Turns a mission row into the stage being played. gameStart builds a new stage, and
 * loadShapeMission rebuilds only the goal shapes of the existing one. Both pass the row's
 * comma-separated clear data to addLevelDataMission, which makes goal shapes or fills one of two
 * mission slots. The manager owns the stage and hands out a plain pointer to it.
 */
#include "Classes/rules/KQuestLevelManager.h"

#include "Classes/data/MissionInfo.h"
#include "Classes/rules/KPuzzleShapeFactory.h"
#include "Classes/rules/KQuestLevelData.h"
#include "engine/base/Log.h"

#include <charconv>
#include <vector>

namespace {

/// The comma-separated fields of a clear-data text.
std::vector<std::string> fields(const std::string& text)
{
    // An empty text gives one empty field, and "1,,2" gives three with an empty one in the middle.
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return out;
        start = comma + 1;
    }
}

/// A field read as a number: leading blanks skipped, 0 when it does not start with one.
int number(const std::string& field)
{
    std::size_t i = field.find_first_not_of(" \t");
    if (i == std::string::npos)
        return 0;
    // from_chars does not accept a leading plus sign.
    if (field[i] == '+')
        ++i;
    int value = 0;
    // Text after the digits is ignored, so "12ab" gives 12. Without digits, or when the number
    // overflows, value keeps its 0.
    std::from_chars(field.data() + i, field.data() + field.size(), value);
    return value;
}

std::string field(const std::vector<std::string>& all, std::size_t i)
{
    // A missing field reads as empty, which number turns into 0, so callers need no length check.
    return i < all.size() ? all[i] : std::string();
}
} // namespace

KQuestLevelManager::KQuestLevelManager() = default;
KQuestLevelManager::~KQuestLevelManager() = default;

KQuestLevelData* KQuestLevelManager::gameStart(const MissionInfo* row)
{
    // Without a row the present stage, if there is one, goes on unchanged.
    if (!row)
        return m_pCurrent.get();
    const int mode = row->getLimitMode();
    const int value = row->getLimitData();
    const int target = row->getTargetScore(1);
    // The previous stage is destroyed here with its shapes, so pointers to either end their life
    // at this line.
    m_pCurrent = std::make_unique<KQuestLevelData>();
    KQuestLevelData* stage = m_pCurrent.get();
    // The arguments are drawn before the missions are added, because making a goal shape reads
    // three of them.
    for (auto& arg : stage->m_nShapeArg)
        arg = static_cast<std::int32_t>(m_Random.get());
    // The next free mission slot. Goal shapes take none, so a shape goal followed by a counting
    // goal leaves slot 0 to the latter.
    int index = 0;
    if (row->getClearType1() != 0)
        index = addLevelDataMission(index, stage, getMissionTypeConvert(row->getClearType1(), row->getClearData1()),
                                    row->getClearData1());
    if (row->getClearType2() != 0)
        addLevelDataMission(index, stage, getMissionTypeConvert(row->getClearType2(), row->getClearData2()),
                            row->getClearData2());
    // The row has one limit value for two uses: with LIMIT_SPIRIT a value of 20 gives 20 moves and
    // m_fLimit 0, otherwise m_fLimit is 20 and m_nMoves is 1.
    const bool moveLimited = mode == LIMIT_SPIRIT;
    stage->m_bMoveLimited = moveLimited ? 1 : 0;
    stage->m_fLimit = moveLimited ? 0.0f : static_cast<float>(value);
    stage->m_nMoves = moveLimited ? value : 1;
    stage->m_sTargetScore = static_cast<std::int16_t>(target);
    stage->m_sScore = 0;
    return stage;
}

void KQuestLevelManager::loadShapeMission(const MissionInfo* row)
{
    // The next non-zero shape id will clear the old shapes first. The stage's m_nShapeArg values
    // are not drawn again, so the rebuilt shapes get the arguments it already holds.
    m_bRebuild = true;
    if (!row || !m_pCurrent)
        return;
    if (row->getClearType1() == CLEARTYPE_SHAPE)
        addLevelDataMission(0, m_pCurrent.get(), QMISSION_SHAPE, row->getClearData1());
    else if (row->getClearType2() == CLEARTYPE_SHAPE)
        addLevelDataMission(1, m_pCurrent.get(), QMISSION_SHAPE, row->getClearData2());
}

int KQuestLevelManager::getMissionTypeConvert(int clearType, const std::string& clearData)
{
    // The first number selects among the combo and tuple kinds: combos 1 to 5 give kinds 2 to 6,
    // tuples 2 to 6 give 7 to 11. The result 0 means no mission, and addLevelDataMission ignores
    // it.
    const int n = number(field(fields(clearData), 0));
    switch (clearType) {
    case CLEARTYPE_SHAPE:
        return QMISSION_SHAPE;
    case CLEARTYPE_COMBO:
        return n >= 1 && n <= 5 ? n + 1 : 0;
    case CLEARTYPE_TUPLE:
        return n >= 2 && n <= 6 ? n + 5 : 0;
    case CLEARTYPE_ICE:
        return QMISSION_ICE;
    case CLEARTYPE_POISON:
        return QMISSION_POISON;
    case CLEARTYPE_QUESTION:
        return QMISSION_RUNESTORE;
    default:
        return 0;
    }
}

int KQuestLevelManager::addLevelDataMission(int index, KQuestLevelData* stage, int kind, const std::string& clearData)
{
    if (!stage || kind == 0)
        return index;
    const auto all = fields(clearData);
    if (kind == QMISSION_SHAPE) {
        for (std::size_t i = 0; i < all.size() && i < kMaxGoalShapes; ++i) {
            const int id = number(all[i]);
            if (id == 0)
                continue;
            // Clearing waits for a non-zero id, so a text without one leaves the old shapes in
            // place.
            if (m_bRebuild) {
                stage->clearShapes();
                m_bRebuild = false;
            }
            // Arguments follow the shape's place, not its field: in "0,12,5" id 12 takes arguments
            // 0 to 2 and id 5 takes 3 to 5.
            const std::size_t k = stage->shapeCount();
            if (k >= kMaxGoalShapes)
                break;
            auto shape = g_PuzzleShapeFactory.MakeShape(id, stage->m_nShapeArg[3 * k], stage->m_nShapeArg[3 * k + 1],
                                                        stage->m_nShapeArg[3 * k + 2]);
            if (!shape)
                continue; // an id with no shape is skipped; the factory has logged it
            // An id that is already set survives a rebuild; gotoShape needs it to find the shape
            // at which to resume.
            if (stage->m_sFirstShapeId == -1)
                stage->m_sFirstShapeId = static_cast<std::int16_t>(id);
            stage->addShape(std::move(shape));
        }
        return index;
    }
    if (index < 0 || index > 1)
        return index;
    stQuestMission& mission = stage->m_Mission[static_cast<std::size_t>(index)];
    if (kind >= QMISSION_COMBO2 && kind <= QMISSION_TUPLE6) {
        // Field 0 has already picked the kind, so the target is field 1: "3,10" for a combo gives
        // kind 4 with target 10. Without a target no slot is used up.
        const std::string target = field(all, 1);
        if (target.empty())
            return index;
        mission = stQuestMission{kind, 0, static_cast<std::int16_t>(number(target)), 0, 0};
        return index + 1;
    }
    if (kind >= QMISSION_ICE && kind <= QMISSION_POISON) {
        // For these kinds field 0 is the target itself, and a missing field 1 is stored as 0.
        mission = stQuestMission{kind, 0, static_cast<std::int16_t>(number(field(all, 0))), 0,
                                 static_cast<std::int16_t>(number(field(all, 1)))};
        return index + 1;
    }
    engine::log("unknown quest mission kind %d", kind);
    return index;
}
