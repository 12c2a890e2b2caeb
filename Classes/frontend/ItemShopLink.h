#pragma once

#include "Classes/ui/MenuLayerBase.h"

/// Opens the item shop over a screen of the front end that leads to it when gold or gems run short, sliding in from
/// the left. `onClosed` is told when the shop has gone; false when the shop could not be made.
bool openItemShop(MenuLayerBase& parent, MenuLayerBase::CloseHandler onClosed = {});
