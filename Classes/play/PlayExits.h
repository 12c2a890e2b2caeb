#pragma once

#include "Classes/ui/SubLayerType.h"

namespace engine {
class Layer;
}

/// The two ways out of a play screen into the front end: back to the main menu, and the item shop over the
/// screen. They are the only places where play reaches up into the front end.
namespace PlayExits {

/// Replaces the running scene with the main menu showing `view`, through a 1 s cross-fade, with the menu music.
/// With `showHelp` (the way back from a tutorial) the help screen is open over the menu at once.
void openMainMenu(SubLayerType view, bool showHelp = false);
/// Adds the item shop over a play screen at `zOrder` with tag 20; false when no shop could be shown. The continue
/// offer puts it at 11, just over itself; the quest screen's own shop event at 12.
bool openItemShop(engine::Layer& screen, int zOrder);

} // namespace PlayExits
