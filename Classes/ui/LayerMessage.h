#pragma once

#include "Classes/ui/MenuLayerBase.h"

#include <string>

/// The in-game toast: a one-line notice that grows over a play screen, stays 1.5 s and shrinks away, 1.7 s in
/// all. While it is up nothing beneath takes a touch, the in-game bar included; when it ends the screen takes
/// touches again and the live play screen hears `onLayerMessageEnded`.
///
///     LayerMessage::show(this, text);
class LayerMessage : public MenuLayerBase
{
public:
    static constexpr int kZOrder = 12000;
    static constexpr float kGrowSeconds = 0.2f;
    static constexpr float kShownSeconds = 1.5f;

    /// Makes a toast over the play screen and adds it there; returns it.
    static LayerMessage* show(engine::Layer* parent, const std::string& text);

    LayerMessage();
    ~LayerMessage() override;
    using MenuLayerBase::init;
    bool initWithInstant(engine::Layer* parent, const std::string& text);

private:
    void shrink();
    void end();

    engine::WeakRef<engine::Layer> m_parent;
    engine::WeakRef<engine::Node> m_box;
    engine::WeakRef<engine::Node> m_label;
};
