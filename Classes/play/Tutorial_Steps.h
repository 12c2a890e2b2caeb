#pragma once

#include "engine/math/Geometry.h"

#include <string>

/// The tables of the six lessons: what each step waits for, its text, the cell a try step wants touched, and
/// the pointers of the screen guide.
namespace TutorialSteps {

struct Pointer
{
    engine::Vec2 position;
    float rotation;
    const char* title;
    const char* textKey;
    /// Where the pointer nods to and back, 0.5 s each way.
    engine::Vec2 movement;
};

/// Steps of a kind; 0 for an unknown kind.
int count(int kind);
/// 0 the last step, 2 an explanation, 3 a try; 0 past the script.
short type(int kind, int step);
/// The localisation key of a step's text; empty past the script.
std::string textKey(int kind, int step);
/// How long a step's text stays before its buttons show.
float hold(int kind, int step);
/// The cell the step wants touched, packed row × 65536 + column, or -1 (the drag of the move lesson included).
int expectedCell(int kind, int step);
const Pointer& pointer(int index);

} // namespace TutorialSteps
