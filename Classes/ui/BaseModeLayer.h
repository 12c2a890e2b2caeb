#pragma once

#include "Classes/ui/MenuLayerBase.h"

/// The common base of the map screens and the result popup: a MenuLayerBase, so that code handed any of them can
/// treat them alike.
class BaseModeLayer : public MenuLayerBase
{
};
