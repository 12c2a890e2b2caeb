#include "engine/label/FontFile.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

using Cursor = FontFile::Cursor;

Cursor& cursorOf(SDL_RWops* rw)
{
    return *static_cast<Cursor*>(rw->hidden.unknown.data1);
}

Sint64 streamSize(SDL_RWops* rw)
{
    return cursorOf(rw).file->size();
}

Sint64 streamSeek(SDL_RWops* rw, Sint64 offset, int whence)
{
    Cursor& cursor = cursorOf(rw);
    const std::int64_t base = whence == RW_SEEK_CUR ? cursor.position : whence == RW_SEEK_END ? cursor.file->size() : 0;
    if (base + offset < 0)
        return SDL_SetError("seek before the start of a font file");
    cursor.position = base + offset;
    return cursor.position;
}

size_t streamRead(SDL_RWops* rw, void* out, size_t size, size_t count)
{
    if (size == 0 || count == 0)
        return 0;
    Cursor& cursor = cursorOf(rw);
    const std::size_t got = cursor.file->read(cursor.position, out, size * count);
    cursor.position += static_cast<std::int64_t>(got);
    return got / size;
}

size_t streamWrite(SDL_RWops*, const void*, size_t, size_t)
{
    SDL_SetError("a font file is read only");
    return 0;
}

int streamClose(SDL_RWops* rw)
{
    SDL_FreeRW(rw);
    return 0;
}

} // namespace

std::unique_ptr<FontFile> FontFile::open(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FontFile>(new FontFile(fd, static_cast<std::int64_t>(st.st_size)));
}

FontFile::~FontFile()
{
    ::close(m_fd);
}

SDL_RWops* FontFile::stream()
{
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw)
        return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = streamSize;
    rw->seek = streamSeek;
    rw->read = streamRead;
    rw->write = streamWrite;
    rw->close = streamClose;
    m_cursors.push_back(std::make_unique<Cursor>(Cursor{this}));
    rw->hidden.unknown.data1 = m_cursors.back().get();
    return rw;
}

std::size_t FontFile::readFile(std::int64_t offset, void* out, std::size_t count)
{
    ++m_fileReads;
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got =
            ::pread(m_fd, static_cast<std::uint8_t*>(out) + done, count - done, static_cast<off_t>(offset) + done);
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

const FontFile::Block* FontFile::block(std::int64_t index)
{
    if (m_blocks.empty())
        m_blocks.resize(kBlocks);
    Block* oldest = &m_blocks.front();
    for (Block& b : m_blocks) {
        if (b.index == index) {
            b.lastUse = ++m_clock;
            return &b;
        }
        if (b.lastUse < oldest->lastUse)
            oldest = &b;
    }
    const std::int64_t start = index * static_cast<std::int64_t>(kBlockSize);
    oldest->length = readFile(start, oldest->bytes.data(),
                              static_cast<std::size_t>(std::min<std::int64_t>(kBlockSize, m_size - start)));
    oldest->index = oldest->length > 0 ? index : -1;
    oldest->lastUse = ++m_clock;
    return oldest->index == index ? oldest : nullptr;
}

std::size_t FontFile::read(std::int64_t offset, void* out, std::size_t count)
{
    if (offset < 0 || offset >= m_size)
        return 0;
    count = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(count), m_size - offset));
    if (count > kBlockSize)
        return readFile(offset, out, count);
    std::size_t done = 0;
    while (done < count) {
        const std::int64_t at = offset + static_cast<std::int64_t>(done);
        const Block* b = block(at / static_cast<std::int64_t>(kBlockSize));
        const auto within = static_cast<std::size_t>(at % static_cast<std::int64_t>(kBlockSize));
        if (!b || within >= b->length)
            break;
        const std::size_t take = std::min(count - done, b->length - within);
        std::memcpy(static_cast<std::uint8_t*>(out) + done, b->bytes.data() + within, take);
        done += take;
    }
    return done;
}

} // namespace engine
