#pragma once

#include "Classes/ui/MenuLayerBase.h"
#include "tests/support/Driver.h"

#include <string>
#include <vector>

namespace engine {
class MenuItem;
class Scene;
} // namespace engine

namespace uitest {

/// A screen to put the kit's layers on: a MenuLayerBase with one button across its middle (view y 250 to 318)
/// that counts its taps, and a log of the close handlers it was told about.
class Screen : public MenuLayerBase
{
public:
    static Screen* create();
    bool init() override;
    void onButton(engine::Ref*) { ++taps; }
    void onClosed(engine::Node* node) { closed.push_back(node); }

    int taps = 0;
    std::vector<engine::Node*> closed;
};

/// The button's centre, in view coordinates.
inline constexpr engine::Vec2 kButton{160, 284};

/// A driver with the picture sheets loaded and a Screen running in a fresh scene.
struct Stage
{
    Stage();
    testsupport::Driver driver;
    Screen* screen = nullptr;
    engine::Scene* scene = nullptr;
};

/// The menu item with this tag under `root`, or null.
engine::MenuItem* itemWithTag(const testsupport::Driver& d, const engine::Node* root, int tag);

} // namespace uitest
