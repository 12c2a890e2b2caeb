#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

/// A button of up to three pictures: normal, selected (while the finger is on it) and disabled. The item has the
/// size of its normal picture; each picture is anchored at (0, 0) at the item's origin when it is set (a caller may
/// place or scale it afterwards). Opacity and colour of the item pass to its pictures. A missing selected or
/// disabled picture leaves the normal one showing.
class MenuItemSprite : public MenuItem
{
public:
    static MenuItemSprite* create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr,
                                  Callback callback = {});
    using MenuItem::init;
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normal.get(); }
    Node* getSelectedImage() const { return m_selectedImage.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setOpacity(std::uint8_t opacity) override;
    void setColor(const Color3B& color) override;

private:
    void replaceImage(RefPtr<Node>& slot, Node* image);
    void updateImages();

    RefPtr<Node> m_normal;
    RefPtr<Node> m_selectedImage;
    RefPtr<Node> m_disabled;
};

} // namespace engine
