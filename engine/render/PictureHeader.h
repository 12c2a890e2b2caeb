#pragma once

#include <optional>
#include <string_view>

namespace engine {

/// The kinds of picture file that a header tells apart, each by its first bytes. Only PNG and JPEG are decoded.
enum class PictureKind
{
    Unknown,
    Png,
    Jpeg,
    Gif,
    Bmp,
    WebP,
};

/// What a picture file's header says, read without decoding anything: its kind, and its size in pixels as the
/// decoder of that kind will allocate it (for a GIF the larger of its screen and its first image). The size is
/// absent when the header is cut short or does not give one.
struct PictureHeader
{
    PictureKind kind = PictureKind::Unknown;
    int width = 0;
    int height = 0;
    bool sized = false;

    static PictureHeader read(std::string_view bytes);
};

} // namespace engine
