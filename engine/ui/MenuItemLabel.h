#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

/// A button that is a label (or any node): the item has the label's size, and the label sits at its origin.
/// A disabled item shows the label in the disabled colour; opacity and colour pass to the label.
class MenuItemLabel : public MenuItem
{
public:
    static MenuItemLabel* create(Node* label, Callback callback = {});
    using MenuItem::init;
    bool init(Node* label, Callback callback);

    void setLabel(Node* label);

    void setEnabled(bool enabled) override;
    void setOpacity(std::uint8_t opacity) override;
    void setColor(const Color3B& color) override;

private:
    RefPtr<Node> m_label;
    Color3B m_disabledColor{126, 126, 126};
};

} // namespace engine
