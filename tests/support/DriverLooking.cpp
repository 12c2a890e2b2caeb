/*
 * Reads back what a test needs to know of the running game: nodes and labels from the scene tree,
 * sound files from the audio engine's log, and colours from the GL framebuffer. The node searches
 * share one walk, nodes(), which falls back to the running scene when no root is given. Pixel
 * reads depend on m_drawing and yield zeros or an empty frame without it. screenshot() saves what
 * grabFrame() has already turned the right way up.
 */
#include "tests/support/Driver.h"

#include "engine/director/Director.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Scene.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>

// The driver's looking half: finding nodes and labels, sounds, pixels and screenshots.

namespace testsupport {
namespace {

std::string textOf(const engine::Node* node)
{
    if (auto* ttf = dynamic_cast<const engine::LabelTTF*>(node))
        return ttf->getString();
    if (auto* bitmap = dynamic_cast<const engine::LabelBMFont*>(node))
        return bitmap->getString();
    return {};
}

bool isLabel(const engine::Node* node)
{
    return dynamic_cast<const engine::LabelTTF*>(node) || dynamic_cast<const engine::LabelBMFont*>(node);
}

} // namespace

// Looking ----------------------------------------------------------------------------------------------------------

engine::Scene* Driver::scene() const
{
    return engine::Director::instance().getRunningScene();
}

// Lists a node before its children, and the children by local z-order. The sort is stable, so
// siblings of orders 1, 0, 1 come out as second, first, third. The searches return the first match
// in this list, so its order decides which of two equal nodes is found.
void Driver::collect(const engine::Node* node, std::vector<engine::Node*>& out) const
{
    out.push_back(const_cast<engine::Node*>(node));
    std::vector<engine::Node*> children;
    for (const auto& child : node->getChildren())
        children.push_back(child.get());
    std::stable_sort(children.begin(), children.end(),
                     [](auto* a, auto* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    for (engine::Node* child : children)
        collect(child, out);
}

std::vector<engine::Node*> Driver::nodes(const engine::Node* root) const
{
    std::vector<engine::Node*> out;
    if (!root)
        root = scene();
    if (root)
        collect(root, out);
    return out;
}

engine::Node* Driver::findByTag(int tag, const engine::Node* root) const
{
    for (engine::Node* node : nodes(root)) {
        // A given root is passed over although nodes() lists it first, so a node is never found
        // below itself. With a null root the scene itself may be returned.
        if (node->getTag() == tag && node != root)
            return node;
    }
    return nullptr;
}

engine::Node* Driver::findLabel(const std::string& text, const engine::Node* root) const
{
    for (engine::Node* node : nodes(root)) {
        if (isLabel(node) && textOf(node) == text && isShown(node))
            return node;
    }
    return nullptr;
}

std::vector<std::string> Driver::labelTexts(const engine::Node* root) const
{
    std::vector<std::string> out;
    for (engine::Node* node : nodes(root)) {
        if (isLabel(node) && isShown(node))
            out.push_back(textOf(node));
    }
    return out;
}

// Climbs to the topmost ancestor; one hidden node on the way gives false. A visible node in a
// detached tree is not shown either, because its last ancestor is not the running scene.
bool Driver::isShown(const engine::Node* node)
{
    const engine::Node* last = node;
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
        last = node;
    }
    return last == engine::Director::instance().getRunningScene();
}

engine::Vec2 Driver::toView(engine::Vec2 world)
{
    return engine::Director::instance().convertToUI(world);
}

engine::Vec2 Driver::centreOf(const engine::Node* node)
{
    engine::Size size = node->getContentSize();
    return toView(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

// Sound and pixels -------------------------------------------------------------------------------------------------

std::vector<std::string> Driver::soundsPlayed() const
{
    std::vector<std::string> out;
    for (const auto& sound : engine::AudioEngine::instance().playedSounds())
        out.push_back(sound.file);
    return out;
}

void Driver::clearSounds()
{
    engine::AudioEngine::instance().clearPlayedSounds();
}

engine::Color4B Driver::pixelAt(engine::Vec2 view) const
{
    std::uint8_t rgba[4] = {0, 0, 0, 0};
    if (m_drawing) {
        const auto& director = engine::Director::instance();
        const engine::Rect at = director.convertToPixels({director.convertToGL(view), engine::Size()});
        const int x = static_cast<int>(at.getMinX());
        // Flooring the distance from the top keeps the upper edge inside the window: with a height
        // and a minimum y of 1136, fromTop is 0 and row 1135 is read, the last one there is.
        const int fromTop = static_cast<int>(std::floor(static_cast<float>(m_windowHeight) - at.getMinY()));
        glReadPixels(x, m_windowHeight - 1 - fromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    }
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

engine::Color4B Driver::Frame::at(int x, int y) const
{
    // Four bytes a pixel, rows from the top: in a frame 640 wide, (3, 2) starts at byte (2 * 640 +
    // 3) * 4 = 5132. The caller must keep x and y inside a non-empty frame.
    const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

Driver::Frame Driver::grabFrame() const
{
    Frame frame;
    if (!m_drawing)
        return frame;
    frame.width = m_windowWidth;
    frame.height = m_windowHeight;
    const std::size_t row = std::size_t(frame.width) * 4;
    std::vector<std::uint8_t> bottomUp(row * frame.height);
    // Rows must arrive without padding, since the copy below finds each one at a multiple of
    // `row`.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frame.width, frame.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL rows run bottom up; a picture's top down.
    frame.rgba.resize(bottomUp.size());
    for (int y = 0; y < frame.height; ++y)
        std::copy_n(&bottomUp[std::size_t(frame.height - 1 - y) * row], row, &frame.rgba[std::size_t(y) * row]);
    return frame;
}

bool Driver::screenshot(const std::string& path) const
{
    const Frame frame = grabFrame();
    if (frame.rgba.empty())
        return false;
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!image)
        return false;
    const std::size_t row = std::size_t(frame.width) * 4;
    // Copied row by row because the surface's pitch may be larger than the picture's row.
    for (int y = 0; y < frame.height; ++y)
        std::copy_n(&frame.rgba[y * row], row, static_cast<std::uint8_t*>(image->pixels) + y * image->pitch);
    bool saved = IMG_SavePNG(image, path.c_str()) == 0;
    SDL_FreeSurface(image);
    return saved;
}

} // namespace testsupport
