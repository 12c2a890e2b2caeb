#pragma once

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PictureFile;

/// A GL texture of premultiplied RGBA pixels. It remembers its source (the picture file, or a copy of the pixels
/// it was made from) so that every live texture can be rebuilt on a new context. Its size in points is its size
/// in pixels over the content scale (pictures hold two pixels a point).
class Texture2D : public Ref
{
public:
    Texture2D();
    ~Texture2D() override;

    /// Loads a picture file (full path); false, with one log line, when it is missing or damaged, or when GL does
    /// not take it (larger than its largest texture, or out of memory). So do the other ways of making one.
    bool initWithFile(const std::string& fullPath);
    /// The same with the file already decoded (an empty picture is logged as damaged, as above).
    bool initWithPicture(const std::string& fullPath, const PictureFile& picture);
    /// Straight (not premultiplied) RGBA pixels, row 0 at the top; they are premultiplied here. The copy kept
    /// for rebuilding can be given up when the owner rebuilds the texture itself (`setPixels` again).
    bool initWithPixels(const std::uint8_t* rgba, int width, int height, bool keepForReload = true);
    /// Pixels that are already premultiplied.
    bool initWithPremultipliedPixels(const std::uint8_t* rgba, int width, int height, bool keepForReload = true);
    /// Replaces the pixels kept for rebuilding (render textures store what was drawn into them).
    void keepPixelsForReload(std::vector<std::uint8_t> premultipliedRgba);

    /// The premultiplied pixels kept for rebuilding, row 0 at the top; empty for a picture file.
    const std::vector<std::uint8_t>& getKeptPixels() const { return m_pixels; }
    unsigned getName() const { return m_name; }
    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    /// The size in points.
    Size getContentSize() const;

    /// Rebuilds the GL texture from its source on the current context.
    bool reload();
    /// Rebuilds every live texture.
    static void reloadAll();
    static std::size_t liveCount();

private:
    bool upload(const std::uint8_t* rgba);
    std::string m_path;
    std::vector<std::uint8_t> m_pixels;
    unsigned m_name = 0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace engine
