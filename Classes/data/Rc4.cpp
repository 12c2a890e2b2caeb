/*
 * Shuffles a 256-byte state by the key, then changes it with each keystream byte, so decrypting
 * needs a fresh object with the same key.
 */
#include "Classes/data/Rc4.h"

#include <utility>

Rc4::Rc4(std::string_view key)
{
    for (int i = 0; i < 256; ++i)
        m_state[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    uint8_t j = 0;
    for (size_t i = 0; i < 256; ++i) {
        // A short key repeats: with 5 bytes, i = 7 uses key[2]. The sum wraps at 256, keeping j a
        // valid index.
        j = static_cast<uint8_t>(j + m_state[i] + static_cast<uint8_t>(key[i % key.size()]));
        std::swap(m_state[i], m_state[j]);
    }
}

uint8_t Rc4::next()
{
    m_i = static_cast<uint8_t>(m_i + 1);
    m_j = static_cast<uint8_t>(m_j + m_state[m_i]);
    std::swap(m_state[m_i], m_state[m_j]);
    return m_state[static_cast<uint8_t>(m_state[m_i] + m_state[m_j])];
}

void Rc4::apply(uint8_t* bytes, size_t length)
{
    for (size_t k = 0; k < length; ++k)
        bytes[k] ^= next();
}
