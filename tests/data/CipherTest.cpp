/*
 * Pins down the RC4 cipher and the blob format built on it, so that stored files stay readable.
 * Fixed expected bytes guard the output itself, while round trips and damaged blobs guard what
 * decrypt accepts. A change that breaks the fixed bytes also breaks reading of files already
 * written.
 */
#include "Classes/data/Rc4.h"
#include "Classes/data/StoreBlob.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string hex(std::string_view bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

std::string rc4(std::string_view key, std::string plain)
{
    // RC4 works in place, so it runs on the by-value copy and the caller's text is untouched.
    Rc4(key).apply(reinterpret_cast<uint8_t*>(plain.data()), plain.size());
    return plain;
}

// A 77-character store key; only its first 59 characters count.
const std::string kStoreKey = "The quick brown fox jumps over the lazy dog while runes glow in the candle-li";

TEST(DataCipher, Rc4MatchesPublishedVectors)
{
    EXPECT_EQ(hex(rc4("Key", "Plaintext")), "bbf316e8d940af0ad3");
    EXPECT_EQ(hex(rc4("Wiki", "pedia")), "1021bf0420");
    EXPECT_EQ(hex(rc4("Secret", "Attack at dawn")), "4543cb48deea40ac797757fb1333");
    // RC4 combines the data with its key stream by XOR, so sixteen zero bytes give the bare key
    // stream.
    EXPECT_EQ(hex(rc4("\x01\x02\x03\x04\x05", std::string(16, '\0'))), "b2396305f03dc027ccc3524a0a1118a8");
}

TEST(DataCipher, BlobLayoutIsFixedToTheByte)
{
    ASSERT_EQ(kStoreKey.size(), 77u);
    EXPECT_EQ(hex(StoreBlob::fileKey(kStoreKey)),
              "5bd113796e504e3c9311cb68a8bfdb45498c38f93fb26f5792067b6cc3d1f6cb339a8a20c26f1b58ab7fc1a463b1fcff97a1ce"
              "46e1e3a066962d29");
    // Characters past the 59th change nothing.
    EXPECT_EQ(StoreBlob::fileKey(kStoreKey), StoreBlob::fileKey(kStoreKey.substr(0, 59) + "something else"));
    // The blob is a 4-byte length with the lowest byte first, the last 29 bytes of the file key,
    // the encrypted body, then the first 30 bytes of the file key. For "abc" that is 4 + 29 + 3 +
    // 30 = 66 bytes.
    EXPECT_EQ(hex(*StoreBlob::encrypt("abc", kStoreKey)),
              "03000000f6cb339a8a20c26f1b58ab7fc1a463b1fcff97a1ce46e1e3a066962d29b3a5175bd113796e504e3c9311cb68a8bfdb4"
              "5498c38f93fb26f5792067b6cc3d1");
}

TEST(DataCipher, BlobRoundTripsAndRefusesDamage)
{
    // Multiples of 7 cut to a byte run through all 256 values, zero included, so a body treated as
    // a C string would fail.
    std::string body(952, '\0');
    for (size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>(i * 7);
    const std::string blob = *StoreBlob::encrypt(body);
    // The overhead is fixed at 63 bytes: 952 + 63 = 1015. The length 952 is 3 * 256 + 184, hence
    // the bytes b8 03.
    ASSERT_EQ(blob.size(), 1015u);
    EXPECT_EQ(blob.substr(0, 4), std::string("\xb8\x03\0\0", 4));
    EXPECT_EQ(StoreBlob::decrypt(blob), body);

    EXPECT_FALSE(StoreBlob::encrypt(""));
    // 62 bytes is one less than the overhead alone, so there is no room for any body.
    EXPECT_FALSE(StoreBlob::decrypt(blob.substr(0, 62)));
    EXPECT_FALSE(StoreBlob::decrypt(*StoreBlob::encrypt(body, kStoreKey))) << "written under another key";
    // These are the first and last check bytes of each group: 4 and 32 before the body, 985 and
    // 1014 after it.
    for (size_t at : {size_t{4}, size_t{32}, blob.size() - 30, blob.size() - 1}) {
        std::string damaged = blob;
        damaged[at] ^= 1;
        EXPECT_FALSE(StoreBlob::decrypt(damaged)) << "check byte at " << at;
    }
    std::string wrongLength = blob;
    wrongLength[0] = 1;
    EXPECT_FALSE(StoreBlob::decrypt(wrongLength));
    EXPECT_FALSE(StoreBlob::decrypt(blob + "x")) << "length field no longer matches the size";
}

} // namespace
