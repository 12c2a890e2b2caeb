#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Layer.h"

#include <string>

namespace engine {
class LabelTTF;
}

/// A row of labels placed one after another from its lower left corner, each after a gap of its own; the row is
/// as wide as all of them and as tall as the tallest.
///
///     LinearLayer* row = LinearLayer::create();
///     row->addLabelTTF(nickname, kWhite, 13, 0);
///     row->addLabelTTF(rank, kGold, 13, 4);
class LinearLayer : public engine::Layer
{
public:
    static LinearLayer* create();
    ~LinearLayer() override;

    /// Appends a label in the game's face after `gap` points; returns it.
    engine::LabelTTF* addLabelTTF(const std::string& text, engine::Color3B color, float fontSize, float gap);

private:
    float m_width = 0;
    float m_height = 0;
};
