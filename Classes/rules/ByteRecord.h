#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

/// A saved record of fixed size, read and written field by field in little-endian order.
///
/// The saved game keeps its bytes exactly, whatever the machine, so no saved structure is ever copied
/// with memcpy: every field goes through these accessors at its fixed offset.
template <std::size_t N> struct ByteRecord
{
    static constexpr std::size_t kSize = N;
    std::array<std::uint8_t, N> bytes{};

    std::uint8_t u8(std::size_t at) const { return bytes[at]; }
    std::int8_t i8(std::size_t at) const { return static_cast<std::int8_t>(bytes[at]); }
    std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8)); }
    std::int16_t i16(std::size_t at) const { return static_cast<std::int16_t>(u16(at)); }
    std::uint32_t u32(std::size_t at) const
    {
        return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    }
    std::int32_t i32(std::size_t at) const { return static_cast<std::int32_t>(u32(at)); }
    float f32(std::size_t at) const { return std::bit_cast<float>(u32(at)); }

    void put8(std::size_t at, std::uint32_t v) { bytes[at] = static_cast<std::uint8_t>(v); }
    void put16(std::size_t at, std::uint32_t v)
    {
        bytes[at] = static_cast<std::uint8_t>(v);
        bytes[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    void put32(std::size_t at, std::uint32_t v)
    {
        for (std::size_t i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    void putF(std::size_t at, float v) { put32(at, std::bit_cast<std::uint32_t>(v)); }

    /// Copies M bytes starting at `at` out into a record of their own.
    template <std::size_t M> ByteRecord<M> slice(std::size_t at) const
    {
        static_assert(M <= N);
        ByteRecord<M> out;
        std::memcpy(out.bytes.data(), bytes.data() + at, M);
        return out;
    }
    /// Writes a smaller record's bytes at `at`.
    template <std::size_t M> void place(std::size_t at, const ByteRecord<M>& part)
    {
        static_assert(M <= N);
        std::memcpy(bytes.data() + at, part.bytes.data(), M);
    }
};
