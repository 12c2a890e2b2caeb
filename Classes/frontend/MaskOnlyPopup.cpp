#include "Classes/frontend/MaskOnlyPopup.h"

void MaskOnlyPopup::addOwnButtons(engine::Node* menu, int zOrder)
{
    if (!menu || menu->getChildren().empty())
        return;
    // The base places a button row of its own panel; this popup has none, so its menu goes back where it was.
    const engine::Vec2 placed = menu->getPosition();
    LayerPopup::addButtonNode(menu);
    menu->setPosition(placed);
    reorderChild(menu, zOrder);
}
