#pragma once

#include <cstddef>
#include <string>

/// Who this player is to the game server. The game's commands carry no member id, so the host sends a random
/// secret, kept in a file that only the user may read, with the locale's region and the nickname last registered:
/// a server that does not know the secret can then take the player in again. The secret is never logged.
class Identity
{
public:
    /// Reads the secret from `folder` ("secret"), or makes a new one there (mode 0600); the folder is created
    /// (mode 0700) when missing. An unusable or unreadable file is replaced by a new secret.
    explicit Identity(std::string folder, std::string region);

    const std::string& secret() const { return m_secret; }
    const std::string& region() const { return m_region; }
    /// The nickname last registered; "" before the first registration.
    const std::string& nickname() const { return m_nickname; }
    /// Keeps a newly registered nickname, also for the next start.
    void rememberNickname(const std::string& nickname);

    /// The region of the user's locale ("KR" for ko_KR.UTF-8), `kUnknownRegion` when it cannot be told. It asks
    /// SDL, whose hint list has no lock: call it on the main thread, before any other thread that uses SDL starts.
    static std::string localeRegion();
    static constexpr const char* kUnknownRegion = "US";
    /// Hexadecimal text of `bytes` random bytes from the kernel.
    static std::string randomHex(size_t bytes);

private:
    std::string m_folder;
    std::string m_secret;
    std::string m_region;
    std::string m_nickname;
};
