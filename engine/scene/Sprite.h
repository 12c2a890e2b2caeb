#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

/// A textured quad, anchored at its centre. Its size is that of its texture rectangle (in points: pictures hold
/// two pixels a point). A picture's name is looked up among the loaded sprite-sheet frames, then among the files;
/// a missing picture gives no sprite and one log line. Its opacity and colour tint it alone, with premultiplied
/// alpha. Sprites in a row with one texture and blend function are drawn in one call, batch node or not.
class Sprite : public Node
{
public:
    /// An empty sprite (no texture: draws nothing).
    Sprite();
    ~Sprite() override;
    static Sprite* create();
    /// A loaded frame of that name, else the file; null (and one log line) when neither exists.
    static Sprite* create(const std::string& name);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    /// A rectangle of the texture, in points.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    bool initWithFile(const std::string& name);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture);
    bool initWithTexture(Texture2D* texture, const Rect& rect);

    /// Shows the whole of a new texture (size follows).
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return m_texture.get(); }
    /// Shows a rectangle (points) of the texture and takes its size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return m_rect; }

    /// Shows a frame: its texture and rectangle, relative to the sheet.
    void setSpriteFrame(SpriteFrame* frame);
    /// Shows a loaded frame by name; false (and one log line) when there is none.
    bool setSpriteFrame(const std::string& frameName);
    /// The frame shown, or null when it was set by texture or rectangle.
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    bool isFrameDisplayed(SpriteFrame* frame) const;

    void setFlippedY(bool flipped);

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer& renderer, const Mat4& transform) override;

protected:
    void updateTexCoords();

private:
    RefPtr<Texture2D> m_texture;
    RefPtr<SpriteFrame> m_frame;
    Rect m_rect;
    float m_u0 = 0, m_v0 = 0, m_u1 = 0, m_v1 = 0;
    bool m_flipY = false;
    BlendFunc m_blend;
};

} // namespace engine
