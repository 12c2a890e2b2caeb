#pragma once

#include "Classes/ui/MenuLayerBase.h"
#include "engine/scene/Scene.h"
#include "tests/support/Driver.h"

namespace frontendtest {

/// Runs a new scene holding a bare screen, then makes the layer (after the scene runs, since running a scene ends
/// the frame whose pool holds new objects) and adds it over that screen as the main menu would, with the close
/// handler given; returns the layer.
template <class Make>
auto openOverParent(testsupport::Driver& d, Make make, LayerAnimType anim, MenuLayerBase::CloseHandler onClose = {})
{
    engine::Scene* scene = engine::Scene::create();
    auto* parent = engine::create<MenuLayerBase>();
    scene->addChild(parent);
    d.run(scene);
    auto* layer = make();
    if (onClose)
        layer->setCloseHandler(std::move(onClose));
    layer->addLayerToParent(parent, anim);
    return layer;
}

} // namespace frontendtest
