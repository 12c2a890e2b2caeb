#pragma once

#include "Classes/ui/MenuLayerBase.h"

#include <cstdint>

namespace engine {
class LabelTTF;
class Sprite;
} // namespace engine

/// The banner of an item being used: it names the item, throws its icon to the row of active effects (or
/// bursts it, for an item that acts at once) and, when it closes 1.4 s later, has the play screen apply it.
class LayerItemUse : public MenuLayerBase
{
public:
    static constexpr float kThrowAt = 0.5f;
    static constexpr float kShrinkAfter = 0.6f;
    static constexpr float kEndAfter = 0.3f;

    /// A banner not yet built: the play screen calls `init` with the item, then adds it.
    static LayerItemUse* create();
    using MenuLayerBase::init;
    /// `slot` goes back to the screen's `doUseItem`; it is the item id itself for a free use.
    bool init(int slot, int item, int effects);
    void throwItem();
    void shrink();
    void endLayer();

    engine::Sprite* getIcon() const { return m_icon; }
    engine::LabelTTF* getText() const { return m_text; }

    /// Where the icon of the next timed effect lands, on the classic or the quest screen.
    static engine::Vec2 effectTarget(int effects, bool quest);
    /// Items whose effect is over at once burst in place instead of joining the effect row.
    static bool burstsInPlace(int imageId) { return imageId == 1 || imageId == 3 || imageId == 4; }

private:
    void addStrip();
    void addIconAndText(int item);
    void startTimeline();
    static void growFromFlat(engine::Node* node);

    std::int32_t m_slot = 0;
    std::int32_t m_effects = 0;
    std::int32_t m_imageId = -1;
    engine::Sprite* m_icon = nullptr;
    engine::Sprite* m_strip = nullptr;
    engine::LabelTTF* m_text = nullptr;
    bool m_ended = false;
};
