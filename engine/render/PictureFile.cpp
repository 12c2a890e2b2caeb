#include "engine/render/PictureFile.h"

#include "engine/platform/FileUtils.h"
#include "engine/render/PngCheck.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstring>

namespace engine {
namespace {

// Larger than any texture the game makes; a header asking for more is refused before anything is allocated.
constexpr png_uint_32 kLargestSide = 8192;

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
    if (image.width == 0 || image.height == 0 || image.width > kLargestSide || image.height > kLargestSide) {
        why = "too large: " + std::to_string(image.width) + " by " + std::to_string(image.height);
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

/// Any other format SDL_image knows, converted straight into `out`.
bool decodeOther(const std::string& bytes, std::vector<std::uint8_t>& out, int& width, int& height, std::string& why)
{
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        why = IMG_GetError();
        return false;
    }
    out.resize(static_cast<std::size_t>(loaded->w) * static_cast<std::size_t>(loaded->h) * 4);
    const bool converted = SDL_ConvertPixels(loaded->w, loaded->h, loaded->format->format, loaded->pixels,
                                             loaded->pitch, SDL_PIXELFORMAT_RGBA32, out.data(), loaded->w * 4) == 0;
    width = loaded->w;
    height = loaded->h;
    SDL_FreeSurface(loaded);
    if (!converted) {
        why = SDL_GetError();
        out.clear();
    }
    return converted;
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
    bool decoded = false;
    if (PngCheck::hasPngSignature(*bytes)) {
        picture.m_error = PngCheck::problem(*bytes);
        decoded = picture.m_error.empty() &&
                  decodePng(*bytes, picture.m_pixels, picture.m_width, picture.m_height, picture.m_error);
    } else if (formats == Formats::PngOnly) {
        picture.m_deferred = true;
        return picture;
    } else {
        decoded = decodeOther(*bytes, picture.m_pixels, picture.m_width, picture.m_height, picture.m_error);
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
