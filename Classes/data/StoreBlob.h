#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The encrypted blob shared by the preference file and the saved game.
///
/// Layout (integers little-endian): int32 plain length L, file key bytes 30..58, the plain bytes under RC4
/// keyed with the file key, file key bytes 0..29. The file key is derived from the build's store key, and it
/// travels inside every blob: this hides the data from a casual look and protects nothing more.
class StoreBlob
{
public:
    static constexpr size_t kKeyLength = 59;
    static constexpr size_t kOverhead = 63;

    /// The blob of the plain bytes; nothing for an empty text.
    static std::optional<std::string> encrypt(std::string_view plain);
    static std::optional<std::string> encrypt(std::string_view plain, std::string_view storeKey);
    /// The plain bytes, or nothing when the blob is short, its check bytes differ from the file key or its length
    /// field does not match its size.
    static std::optional<std::string> decrypt(std::string_view blob);
    static std::optional<std::string> decrypt(std::string_view blob, std::string_view storeKey);

    /// The 59-byte file key of a store key string (the string is repeated when shorter than 59 characters).
    static std::string fileKey(std::string_view storeKey);
    /// The store key string this build was made with.
    static std::string_view buildStoreKey();
};
