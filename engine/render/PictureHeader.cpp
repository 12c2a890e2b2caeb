#include "engine/render/PictureHeader.h"

#include <cstdint>
#include <cstdlib>

namespace engine {
namespace {

std::uint32_t byteAt(std::string_view b, std::size_t at)
{
    return static_cast<std::uint8_t>(b[at]);
}

std::uint32_t big16(std::string_view b, std::size_t at)
{
    return byteAt(b, at) << 8 | byteAt(b, at + 1);
}

std::uint32_t big32(std::string_view b, std::size_t at)
{
    return big16(b, at) << 16 | big16(b, at + 2);
}

std::uint32_t little16(std::string_view b, std::size_t at)
{
    return byteAt(b, at) | byteAt(b, at + 1) << 8;
}

std::uint32_t little24(std::string_view b, std::size_t at)
{
    return little16(b, at) | byteAt(b, at + 2) << 16;
}

std::uint32_t little32(std::string_view b, std::size_t at)
{
    return little16(b, at) | little16(b, at + 2) << 16;
}

bool startsWith(std::string_view b, std::string_view prefix, std::size_t at = 0)
{
    return b.size() >= at + prefix.size() && b.substr(at, prefix.size()) == prefix;
}

/// Sizes that do not fit an int are kept as the largest int: still refused as too large, never wrapped.
void setSize(PictureHeader& header, std::int64_t width, std::int64_t height)
{
    auto clamp = [](std::int64_t v) { return static_cast<int>(v > 0x7fffffff ? 0x7fffffff : v); };
    header.width = clamp(width);
    header.height = clamp(height);
    header.sized = true;
}

void readPng(std::string_view b, PictureHeader& header)
{
    // The signature, then the IHDR chunk's length and type, then its width and height.
    if (b.size() >= 24 && startsWith(b, "IHDR", 12))
        setSize(header, big32(b, 16), big32(b, 20));
}

bool isFrameStart(std::uint32_t marker)
{
    // SOF0 to SOF15; C4, C8 and CC in that range are other tables.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

void readJpeg(std::string_view b, PictureHeader& header)
{
    // The markers are walked as the decoder walks them: bytes before a marker's 0xFF are passed over, so are
    // repeated 0xFFs and a stuffed 0xFF 0x00; the first frame header before the first scan gives the size.
    std::size_t at = 2;
    for (;;) {
        while (at < b.size() && byteAt(b, at) != 0xff)
            ++at;
        while (at < b.size() && byteAt(b, at) == 0xff)
            ++at;
        if (at >= b.size())
            return;
        const std::uint32_t marker = byteAt(b, at++);
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7))
            continue; // no segment follows
        if (marker == 0xd8 || marker == 0xd9 || marker == 0xda || at + 2 > b.size())
            return; // a second start, the end or the scan before any frame header
        const std::uint32_t length = big16(b, at);
        if (length < 2)
            return;
        if (isFrameStart(marker)) {
            if (length >= 7 && at + 7 <= b.size())
                setSize(header, big16(b, at + 5), big16(b, at + 3));
            return;
        }
        at += length;
    }
}

std::size_t colourTableBytes(std::uint32_t flags)
{
    return (flags & 0x80) ? 3u << ((flags & 7) + 1) : 0;
}

void readGif(std::string_view b, PictureHeader& header)
{
    if (b.size() < 13)
        return;
    std::int64_t width = little16(b, 6), height = little16(b, 8);
    // The blocks up to the first image are walked as the decoder walks them: extensions of sub-blocks, and any
    // other byte passed over one at a time.
    std::size_t at = 13 + colourTableBytes(byteAt(b, 10));
    while (at < b.size()) {
        const std::uint32_t block = byteAt(b, at++);
        if (block == ';')
            return; // no image
        if (block == '!') {
            ++at; // the extension's label
            while (at < b.size() && byteAt(b, at) != 0)
                at += 1 + byteAt(b, at);
            ++at;
        } else if (block == ',') {
            if (at + 8 > b.size())
                return;
            const std::int64_t frameWidth = little16(b, at + 4), frameHeight = little16(b, at + 6);
            setSize(header, frameWidth > width ? frameWidth : width, frameHeight > height ? frameHeight : height);
            return;
        }
    }
}

void readBmp(std::string_view b, PictureHeader& header)
{
    if (b.size() < 18)
        return;
    const std::uint32_t infoSize = little32(b, 14);
    if (infoSize == 12) {
        if (b.size() >= 22)
            setSize(header, little16(b, 18), little16(b, 20));
        return;
    }
    if (b.size() < 26)
        return;
    // Signed: a negative height is a picture stored top row first; a negative width is no picture.
    const auto width = static_cast<std::int64_t>(static_cast<std::int32_t>(little32(b, 18)));
    const auto height = static_cast<std::int64_t>(static_cast<std::int32_t>(little32(b, 22)));
    if (width > 0)
        setSize(header, width, std::llabs(height));
}

void readWebP(std::string_view b, PictureHeader& header)
{
    // The first chunk after the RIFF header: the extended header's canvas, or the one lossy or lossless image.
    if (startsWith(b, "VP8X", 12) && b.size() >= 30)
        setSize(header, std::int64_t{little24(b, 24)} + 1, std::int64_t{little24(b, 27)} + 1);
    else if (startsWith(b, "VP8 ", 12) && b.size() >= 30 && startsWith(b, "\x9d\x01\x2a", 23))
        setSize(header, little16(b, 26) & 0x3fff, little16(b, 28) & 0x3fff);
    else if (startsWith(b, "VP8L", 12) && b.size() >= 25 && byteAt(b, 20) == 0x2f) {
        const std::uint32_t bits = little32(b, 21);
        setSize(header, std::int64_t{bits & 0x3fff} + 1, std::int64_t{(bits >> 14) & 0x3fff} + 1);
    }
}

} // namespace

PictureHeader PictureHeader::read(std::string_view bytes)
{
    PictureHeader header;
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n")) {
        header.kind = PictureKind::Png;
        readPng(bytes, header);
    } else if (startsWith(bytes, "\xff\xd8")) {
        header.kind = PictureKind::Jpeg;
        readJpeg(bytes, header);
    } else if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a")) {
        header.kind = PictureKind::Gif;
        readGif(bytes, header);
    } else if (startsWith(bytes, "BM")) {
        header.kind = PictureKind::Bmp;
        readBmp(bytes, header);
    } else if (startsWith(bytes, "RIFF") && startsWith(bytes, "WEBP", 8)) {
        header.kind = PictureKind::WebP;
        readWebP(bytes, header);
    }
    return header;
}

} // namespace engine
