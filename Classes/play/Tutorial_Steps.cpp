/*
 * Keeps the lesson scripts and guide pointers as constant tables and answers questions about them
 * by index. The tables are built on first use and never change, and no progress is stored here:
 * the caller holds the current kind and step and passes them with each call. Step queries share
 * one bounds-checked lookup and turn a miss into a neutral default, so asking past the end of a
 * script is allowed. The pointers have an index of their own, unrelated to kinds and steps.
 */
#include "Classes/play/Tutorial_Steps.h"

#include <array>
#include <vector>

namespace TutorialSteps {
namespace {

constexpr const char* kTry = "tutorial_try";
constexpr const char* kDone = "tutorial_wellDone";

struct Step
{
    short type;
    const char* text;
    // Both stay -1 for a step without a cell of its own.
    int column = -1;
    int row = -1;
    // Entries are filled by position, so one that sets its own hold must spell out -1, -1 for the
    // cell first.
    float hold = 0.3f;
};

using Script = std::vector<Step>;

const std::array<Script, 6>& scripts()
{
    // The outer index is the kind, the inner one the step. Each script closes with its single type
    // 0 entry.
    static const std::array<Script, 6> kScripts = {
        Script{{2, "tutorial_swap_desc"},
               {3, kTry, 2, 2},
               {3, kTry, 3, 1},
               {2, kDone},
               {3, kTry, 1, 2},
               {3, kTry},
               {0, kDone}},
        Script{{2, "tutorial_match_desc1"},
               {2, "tutorial_match_desc2"},
               {3, kTry, 2, 1},
               {3, kTry, 2, 2},
               {2, kDone},
               {2, "tutorial_scoring_desc"},
               {3, kTry, 3, 2},
               {3, kTry, 2, 2},
               {2, kDone},
               {2, "tutorial_matchSpirit_desc"},
               {3, kTry, 3, 1},
               {3, kTry, 2, 2},
               {0, kDone, -1, -1, 2.0f}},
        Script{{2, "tutorial_tuple_desc"},
               {2, "tutorial_double_desc1"},
               {3, kTry, 0, 2},
               {3, kTry, 0, 3},
               {2, kDone},
               {2, "tutorial_double_desc2"},
               {3, kTry, 2, 1},
               {3, kTry, 2, 2},
               {2, kDone},
               {2, "tutorial_doubleSpirit_desc"},
               {3, kTry, 0, 2},
               {3, kTry, 0, 3},
               {2, kDone},
               {2, "tutorial_doubleScoring_desc"},
               {2, "tutorial_triple_desc1"},
               {3, kTry, 2, 4},
               {3, kTry, 3, 3},
               {2, kDone},
               {2, "tutorial_tripleSpirit_desc"},
               {3, kTry, 2, 4},
               {3, kTry, 3, 3},
               {2, kDone},
               {0, "tutorial_tripleScoring_desc"}},
        Script{{2, "tutorial_combo_desc1"},
               {2, "tutorial_combo_desc2"},
               {3, kTry, 4, 3},
               {3, kTry, 3, 2},
               {0, kDone, -1, -1, 4.0f}},
        Script{{2, "tutorial_itemUse_desc"}, {3, kTry}, {0, kDone, -1, -1, 5.0f}},
        Script{{0, "tutorial_interface_desc1"}},
    };
    return kScripts;
}

const Step* stepOf(int kind, int step)
{
    // The kind is checked first because it picks the script whose length then limits the step.
    if (kind < 0 || kind >= static_cast<int>(scripts().size()))
        return nullptr;
    const Script& script = scripts()[static_cast<std::size_t>(kind)];
    if (step < 0 || step >= static_cast<int>(script.size()))
        return nullptr;
    return &script[static_cast<std::size_t>(step)];
}

} // namespace

int count(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(scripts().size()))
        return 0;
    return static_cast<int>(scripts()[static_cast<std::size_t>(kind)].size());
}

short type(int kind, int step)
{
    const Step* s = stepOf(kind, step);
    // A miss gives 0, the same as a script's last step, so the two can only be told apart by
    // comparing the step with count.
    return s ? s->type : 0;
}

std::string textKey(int kind, int step)
{
    const Step* s = stepOf(kind, step);
    return s ? s->text : "";
}

float hold(int kind, int step)
{
    const Step* s = stepOf(kind, step);
    // The fallback repeats the default of Step::hold, so the two need to change together.
    return s ? s->hold : 0.3f;
}

int expectedCell(int kind, int step)
{
    const Step* s = stepOf(kind, step);
    // Only the column is tested, so an entry that names a column must name its row too.
    if (!s || s->column < 0)
        return -1;
    // Column 2, row 1 packs to 1 * 65536 + 2 = 65538; the column sits in the low 16 bits.
    return s->row * 65536 + s->column;
}

const Pointer& pointer(int index)
{
    static const std::array<Pointer, 7> kPointers = {{
        {{30, 505}, 135, "SPIRIT", "tutorial_interface_spirit", {-5, 5}},
        {{190, 523}, 180, "SCORE", "tutorial_interface_score", {0, 5}},
        {{285, 519}, 180, "TURN", "tutorial_interface_turn", {0, 3}},
        {{-200, -200}, 90, "LIFE", "tutorial_interface_life", {-5, 0}},
        {{115, 58}, 0, "ITEMS", "tutorial_interface_items", {0, -5}},
        {{49, 58}, 0, "CHANCE", "tutorial_chance_doc", {0, -5}},
        {{-200, -200}, 0, "MENU", "tutorial_interface_menu", {0, -5}},
    }};
    // An index outside 0 to 6 gets the first entry, so the reference is valid for any input. The 6
    // is the last index and must follow the table's size.
    return kPointers[static_cast<std::size_t>(index < 0 || index > 6 ? 0 : index)];
}

} // namespace TutorialSteps
