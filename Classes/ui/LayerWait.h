#pragma once

#include "Classes/ui/MenuLayerBase.h"

/// The loading overlay: a dark full-screen mask with the loading ring, spinning or still, that a node carries
/// (tag TAG_LAYER_WAIT) while a server command or a download runs. It swallows every touch meant for what lies
/// beneath, and a MenuLayerBase that carries it refuses to close.
///
///     LayerWait::showLoading(parent, true);   // a second call on the same node changes nothing
///     LayerWait::hideLoading(parent);         // fades out over 0.5 s; a null node or none shown: nothing
class LayerWait : public MenuLayerBase
{
public:
    static constexpr int kZOrder = 10;
    static constexpr float kFadeSeconds = 0.5f;
    static constexpr float kTurnSeconds = 3.0f;

    static void showLoading(engine::Node* node, bool spin);
    static void hideLoading(engine::Node* node);

    LayerWait();
    ~LayerWait() override;
    using MenuLayerBase::init;
    bool init(bool spin);

private:
    void fadeOut();

    engine::WeakRef<engine::Node> m_mask;
    engine::WeakRef<engine::Node> m_loading;
    bool m_spin = false;
};
