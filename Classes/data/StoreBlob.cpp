/*
 * Seals bytes into a blob and opens it again, using RC4 under a file key derived from the store
 * key. A blob is a four-byte length, the file key from byte 30 on, the ciphered body, then file
 * key bytes 0 to 29. Decryption derives the same key and compares those parts and the length
 * before it deciphers anything, so both directions must keep one layout.
 */
#include "Classes/data/StoreBlob.h"

#include "Classes/data/Rc4.h"

#include <cstdint>

#ifndef TESSARION_STORE_KEY
#define TESSARION_STORE_KEY "Tessarion-rune-book/five-stones:Dagaz.Laguz.Eiwaz.Kenaz.Nauthiz/one-store-key"
#endif

namespace {

constexpr size_t kLengthField = 4;
constexpr size_t kTailCheck = 30; // file key bytes 0..29 close the blob
constexpr size_t kHeadCheck = StoreBlob::kKeyLength - kTailCheck;

uint8_t* bytesOf(std::string& s)
{
    return reinterpret_cast<uint8_t*>(s.data());
}

// Lowest byte first, whatever the host's byte order: 952 goes out as B8 03 00 00.
void putInt32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t getInt32(std::string_view in)
{
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<uint8_t>(in[static_cast<size_t>(i)])) << (8 * i);
    return v;
}

} // namespace

std::string_view StoreBlob::buildStoreKey()
{
    static constexpr std::string_view key = TESSARION_STORE_KEY;
    static_assert(!key.empty(), "the store key must not be empty");
    return key;
}

// Repeats or cuts the store key to `kKeyLength` bytes, so "abc" fills it as "abcabc" and on, then
// enciphers the result with itself. An empty store key takes the build's, which also keeps the
// modulo from dividing by zero.
std::string StoreBlob::fileKey(std::string_view storeKey)
{
    if (storeKey.empty())
        storeKey = buildStoreKey();
    std::string key(kKeyLength, '\0');
    for (size_t i = 0; i < kKeyLength; ++i)
        key[i] = storeKey[i % storeKey.size()];
    Rc4 rc4(key);
    rc4.apply(bytesOf(key), key.size());
    return key;
}

std::optional<std::string> StoreBlob::encrypt(std::string_view plain)
{
    return encrypt(plain, buildStoreKey());
}

std::optional<std::string> StoreBlob::decrypt(std::string_view blob)
{
    return decrypt(blob, buildStoreKey());
}

std::optional<std::string> StoreBlob::encrypt(std::string_view plain, std::string_view storeKey)
{
    if (plain.empty())
        return std::nullopt;
    const std::string key = fileKey(storeKey);
    std::string blob;
    blob.reserve(plain.size() + kOverhead);
    putInt32(blob, static_cast<uint32_t>(plain.size()));
    blob.append(key, kTailCheck, kHeadCheck);
    const size_t body = blob.size();
    blob.append(plain);
    Rc4(key).apply(bytesOf(blob) + body, plain.size());
    blob.append(key, 0, kTailCheck);
    return blob;
}

namespace {

bool matchesKey(std::string_view blob, std::string_view key)
{
    // Must come first: on a shorter blob the size subtractions below would wrap round.
    if (blob.size() < StoreBlob::kOverhead)
        return false;
    const std::string_view tail = blob.substr(blob.size() - kTailCheck);
    const std::string_view head = blob.substr(kLengthField, kHeadCheck);
    return tail == key.substr(0, kTailCheck) && head == key.substr(kTailCheck) &&
           getInt32(blob) == blob.size() - StoreBlob::kOverhead;
}

} // namespace

std::optional<std::string> StoreBlob::decrypt(std::string_view blob, std::string_view storeKey)
{
    const std::string key = fileKey(storeKey);
    if (!matchesKey(blob, key))
        return std::nullopt;
    const size_t length = blob.size() - kOverhead;
    std::string plain(blob.substr(kLengthField + kHeadCheck, length));
    // RC4 undoes itself when the keystream restarts, hence a new cipher for each blob here and in
    // `encrypt`.
    Rc4(key).apply(bytesOf(plain), plain.size());
    return plain;
}
