#include "engine/render/PictureFile.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/PngCheck.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstring>

namespace engine {
namespace {

// Larger than any texture the game makes; a picture whose header asks for more, of whatever kind, is refused before
// anything is decoded or allocated.
constexpr int kLargestSide = 8192;

/// Decodes PNG bytes straight into `out` as straight RGBA; empty when it cannot, with the reason in `why`.
bool decodePng(const std::string& bytes, std::vector<std::uint8_t>& out, int& width, int& height, std::string& why)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        why = image.message;
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    out.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.data(), 0, nullptr)) {
        why = image.message;
        png_image_free(&image);
        out.clear();
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

/// A JPEG by SDL_image's JPEG loader and no other (a loader that guessed the kind could take the bytes for a kind
/// whose size was never read), converted straight into `out`.
bool decodeJpeg(const std::string& bytes, std::vector<std::uint8_t>& out, int& width, int& height, std::string& why)
{
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_LoadJPG_RW(rw) : nullptr;
    if (rw)
        SDL_RWclose(rw);
    if (!loaded) {
        why = IMG_GetError();
        return false;
    }
    if (loaded->w != width || loaded->h != height) {
        why = "decoded at another size than its header's";
        SDL_FreeSurface(loaded);
        return false;
    }
    // A surface conversion, not a pixel one: the loader leaves its own layout of the colours.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        why = SDL_GetError();
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    out.resize(row * static_cast<std::size_t>(rgba->h));
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(out.data() + row * static_cast<std::size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(rgba->pitch) * y, row);
    SDL_FreeSurface(rgba);
    return true;
}

/// Why a picture with this header is not decoded at all; empty when it may be.
std::string refusal(const PictureHeader& header)
{
    if (header.kind == PictureKind::Unknown)
        return "not a picture of a kind that is read";
    if (!header.sized)
        return "no size in its header";
    if (header.width <= 0 || header.height <= 0 || header.width > kLargestSide || header.height > kLargestSide)
        return "too large: " + std::to_string(header.width) + " by " + std::to_string(header.height);
    // The game's own pictures are PNG, and a server's banners PNG or JPEG; a banner is whatever file the server
    // lists, so the other kinds reach no decoder at all. SDL_image's GIF loader writes outside its buffer for a
    // frame placed outside its screen, and its BMP and WebP loaders are not needed either.
    if (header.kind == PictureKind::Gif)
        return "a GIF picture is not read";
    if (header.kind == PictureKind::Bmp)
        return "a BMP picture is not read";
    if (header.kind == PictureKind::WebP)
        return "a WebP picture is not read";
    return {};
}

} // namespace

PictureFile PictureFile::read(const std::string& fullPath, Formats formats)
{
    PictureFile picture;
    const std::optional<std::string> bytes = FileUtils::instance().readFile(fullPath);
    if (!bytes) {
        picture.m_error = "cannot be read";
        return picture;
    }
    // The size comes first, from the header alone: nothing is decoded for a picture of an unknown kind or above the
    // largest size.
    const PictureHeader header = PictureHeader::read(*bytes);
    picture.m_error = refusal(header);
    if (!picture.m_error.empty())
        return picture;
    bool decoded = false;
    if (header.kind == PictureKind::Png) {
        picture.m_error = PngCheck::problem(*bytes);
        decoded = picture.m_error.empty() &&
                  decodePng(*bytes, picture.m_pixels, picture.m_width, picture.m_height, picture.m_error);
    } else if (formats == Formats::PngOnly) {
        picture.m_deferred = true;
        return picture;
    } else {
        picture.m_width = header.width;
        picture.m_height = header.height;
        decoded = decodeJpeg(*bytes, picture.m_pixels, picture.m_width, picture.m_height, picture.m_error);
    }
    if (!decoded) {
        picture.m_pixels.clear();
        picture.m_width = picture.m_height = 0;
        return picture;
    }
    premultiply(picture.m_pixels.data(), picture.m_pixels.size() / 4);
    return picture;
}

void PictureFile::premultiply(std::uint8_t* rgba, std::size_t pixels)
{
    for (std::size_t i = 0; i < pixels; ++i, rgba += 4) {
        const unsigned a = rgba[3];
        for (int c = 0; c < 3; ++c)
            rgba[c] = static_cast<std::uint8_t>((rgba[c] * a + 127) / 255);
    }
}

} // namespace engine
