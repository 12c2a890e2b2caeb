#pragma once

#include "tests/support/Driver.h"

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

/// A window of other proportions than the design's 320 by 568, in pixels.
struct WindowShape
{
    const char* name;
    int width, height;
};

/// A 3:4 tablet, a 9:21 tall phone and a 16:9 desktop window dragged to landscape: kept small in pixels, since
/// only the proportions change what is shown.
inline const std::vector<WindowShape>& otherWindowShapes()
{
    static const std::vector<WindowShape> shapes = {
        {"tablet", 768, 1024},
        {"tall", 540, 1260},
        {"landscape", 1280, 720},
    };
    return shapes;
}

/// Room for every shape above, for `Driver::Options`.
constexpr int kWindowRoomWidth = 1280;
constexpr int kWindowRoomHeight = 1260;

/// Draws the screen that stands in the driver in every other window shape, stretched (exact fit) and letter-boxed
/// (show all), saving each as `<shotPrefix>_<shape>_<policy>.png`, and expects the same picture as at the design
/// size, scaled: nothing moved, missing or drawn twice. Letter-boxed, the bars are even on both sides and hold
/// nothing but their one dark colour. Leaves the design window and the policy as they were.
void expectSameLookInEveryWindow(Driver& d, const std::string& shotPrefix);

/// What the label check must know of the game: its string table, and its lists that clip what they hold.
struct LabelRules
{
    /// True for a text that is a key of the string table.
    std::function<bool(const std::string&)> isKey;
    /// True for a node that shows only the part of its children inside it (a scrolling list): a row half
    /// scrolled out is not cut off.
    std::function<bool(const engine::Node*)> clips;
};

/// Every shown label under `root` (the running scene when null) that shows at all lies wholly inside the screen
/// (or inside the list that clips it), and none reads "ERROR" (a missing text) or a text key as it stands.
void expectLabelsReadable(const Driver& d, const engine::Node* root, const std::string& where, const LabelRules& rules);

} // namespace testsupport
