#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// Whether the node and every ancestor are visible: only then may a widget take a touch.
inline bool isShownWithAncestors(const Node* node)
{
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

} // namespace engine
