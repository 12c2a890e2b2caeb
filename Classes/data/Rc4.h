#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

/// The RC4 stream cipher: the standard key schedule and keystream, no bytes dropped.
class Rc4
{
public:
    /// Keys a fresh state; the key must not be empty.
    explicit Rc4(std::string_view key);

    uint8_t next();
    /// XORs the keystream into the bytes; encrypting and decrypting are the same operation.
    void apply(uint8_t* bytes, size_t length);

private:
    std::array<uint8_t, 256> m_state{};
    uint8_t m_i = 0;
    uint8_t m_j = 0;
};
