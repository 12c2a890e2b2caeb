#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Node.h"

#include <string>

namespace engine {

class Texture2D;

/// A nine-slice sprite: a picture cut into a 3 by 3 grid by its centre rectangle; the corners keep their size, the
/// edges stretch along one axis and the centre along both when the content size changes. Anchored at its centre.
class Scale9Sprite : public Node
{
public:
    /// `rect` is the part of the picture (frame or file) to use, `centre` the stretching part within it, both in
    /// points from the picture's top left; an empty `rect` uses the whole picture, an empty `centre` its middle
    /// third. Null (and one log line) when the picture is missing.
    Scale9Sprite();
    ~Scale9Sprite() override;
    static Scale9Sprite* create(const std::string& name, const Rect& rect = Rect(), const Rect& centre = Rect());
    using Node::init;
    bool init(const std::string& name, const Rect& rect, const Rect& centre);

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    void draw(Renderer& renderer, const Mat4& transform) override;

private:
    RefPtr<Texture2D> m_texture;
    Rect m_source; // in the texture, points from its top left
    Rect m_centre; // within the source
    BlendFunc m_blend;
};

} // namespace engine
