#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_RWops;

namespace engine {

/// A font file read through a small cache of its blocks. The font library reads a glyph's outline from the file
/// each time it draws the glyph anew, which is after every change of size of the one face a file keeps: a seek and
/// a read of the file apiece, about 30 microseconds a glyph. Through the cache the glyphs that labels use again
/// and again are read from memory. The cache holds at most `kBlocks` blocks; reads larger than a block (the tables
/// read once while the face opens) go to the file directly and leave the cache as it was.
class FontFile
{
public:
    static constexpr std::size_t kBlockSize = 4096;
    static constexpr std::size_t kBlocks = 64;

    /// Null when the file cannot be opened.
    static std::unique_ptr<FontFile> open(const std::string& path);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;

    /// A stream over the file for the font library; the file must outlive it, and closing it leaves the file open.
    SDL_RWops* stream();

    /// Where one stream stands in the file; the file keeps them all.
    struct Cursor
    {
        FontFile* file;
        std::int64_t position = 0;
    };

    std::int64_t size() const { return m_size; }
    /// Copies up to `count` bytes at `offset` into `out`; the number copied (0 past the end or on a read error).
    std::size_t read(std::int64_t offset, void* out, std::size_t count);
    /// Reads of the file itself so far, for the tests.
    std::size_t fileReads() const { return m_fileReads; }

private:
    FontFile(int fd, std::int64_t size) : m_fd(fd), m_size(size) {}
    struct Block
    {
        std::int64_t index = -1; ///< which block of the file it holds; -1 for none
        std::uint64_t lastUse = 0;
        std::size_t length = 0;
        std::array<std::uint8_t, kBlockSize> bytes{};
    };
    const Block* block(std::int64_t index);
    std::size_t readFile(std::int64_t offset, void* out, std::size_t count);

    int m_fd;
    std::int64_t m_size;
    std::vector<Block> m_blocks;
    std::vector<std::unique_ptr<Cursor>> m_cursors;
    std::uint64_t m_clock = 0;
    std::size_t m_fileReads = 0;
};

} // namespace engine
