/*
 * Sets up a node, then fits it to the window.
 */
#include "engine/scene/Scene.h"

namespace engine {

Scene* Scene::create()
{
    return engine::create<Scene>();
}

bool Scene::init()
{
    if (!Node::init())
        return false;
    fillWindow();
    return true;
}

} // namespace engine
