#pragma once

#include "engine/scene/Node.h"

namespace engine {

/// The root of what is on screen. A scene has the window's size and is placed by its lower left corner whatever
/// its anchor, but scales about the anchor, which starts at its centre.
class Scene : public Node
{
public:
    static Scene* create();
    bool init() override;
};

} // namespace engine
