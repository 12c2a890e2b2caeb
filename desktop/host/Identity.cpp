/*
 * Loads or creates the random secret and loads the nickname that identify the player, and works
 * out a region from the locale. Both files are replaced whole through a temporary and a rename,
 * and the outcome of each write is reported under its path. Nothing here takes a lock, so threads
 * that share an identity need the caller's.
 */
#include "desktop/host/Identity.h"

#include "engine/base/Log.h"
#include "engine/platform/FailedWrites.h"
#include "engine/platform/FileUtils.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

namespace {

constexpr const char* kSecretFile = "secret";
constexpr const char* kNicknameFile = "nickname";
constexpr size_t kSecretBytes = 32;

// The stored text must be exactly 64 hex digits, with no newline after them; otherwise the
// constructor makes a new secret.
bool isSecret(const std::string& text)
{
    if (text.size() != kSecretBytes * 2)
        return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Writes the file readable by the user alone: a fresh temporary beside it (made with mode 0600 from the start),
// then renamed into place. The temporary takes a name of its own each time, so that nothing left where a fixed
// one would go (a folder, a link) can keep the device's identity from ever being kept.
bool writeTemporaryAndRename(const std::string& path, const std::string& text)
{
    std::string temp = path + ".newXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    bool ok = ::fchmod(fd, 0600) == 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // Each call stands left of "&& ok" so that it runs even after a failure. The fsync comes
    // before the rename, or a crash could leave the final name on a file without its contents.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool writePrivate(const std::string& path, const std::string& text)
{
    const bool written = writeTemporaryAndRename(path, text);
    engine::FailedWrites::instance().report(path, written);
    return written;
}

std::string regionOf(const std::string& locale)
{
    // "ko_KR.UTF-8@euro" → "KR"
    const size_t underscore = locale.find_first_of("_-");
    if (underscore == std::string::npos)
        return {};
    std::string region = locale.substr(underscore + 1, 2);
    // A numeric area such as "es_419" is cut to "41" and refused, as is a text that ends early,
    // such as "en_G".
    if (region.size() != 2 || !std::isalpha(static_cast<unsigned char>(region[0])) ||
        !std::isalpha(static_cast<unsigned char>(region[1])))
        return {};
    for (char& c : region)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return region;
}

} // namespace

Identity::Identity(std::string folder, std::string region) : m_folder(std::move(folder)), m_region(std::move(region))
{
    ::mkdir(m_folder.c_str(), 0700);
    const auto& files = engine::FileUtils::instance();
    const std::string secretPath = m_folder + kSecretFile;
    if (auto stored = files.readFile(secretPath); stored && isSecret(*stored)) {
        m_secret = *stored;
        ::chmod(secretPath.c_str(), 0600);
    } else {
        // The new secret is used even if it cannot be written; it then lasts for this run only.
        m_secret = randomHex(kSecretBytes);
        if (!writePrivate(secretPath, m_secret))
            engine::logError("Could not keep this device's identity in %s", m_folder.c_str());
    }
    if (auto nickname = files.readFile(m_folder + kNicknameFile))
        m_nickname = *nickname;
}

void Identity::rememberNickname(const std::string& nickname)
{
    if (nickname.empty() || nickname == m_nickname)
        return;
    // Memory is updated first, so a failed write loses the name only at the next start.
    m_nickname = nickname;
    writePrivate(m_folder + kNicknameFile, nickname);
}

std::string Identity::localeRegion()
{
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string region;
        // SDL ends the list with an entry whose language is null. The country comes alone, as
        // "KR", so "x_" is put before it to give regionOf() the separator it looks for.
        for (SDL_Locale* l = locales; l->language && region.empty(); ++l)
            if (l->country)
                region = regionOf(std::string("x_") + l->country);
        SDL_free(locales);
        if (!region.empty())
            return region;
    }
    // A value without a region does not end the search: LC_ALL=C with LANG=de_DE.UTF-8 gives "DE".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) {
            if (std::string region = regionOf(value); !region.empty())
                return region;
        }
    return kUnknownRegion;
}

std::string Identity::randomHex(size_t bytes)
{
    std::string out;
    static constexpr char kDigits[] = "0123456789abcdef";
    unsigned char byte = 0;
    for (size_t i = 0; i < bytes; ++i) {
        // getrandom can fail, for one when a signal interrupts it, so each byte is asked for until
        // it arrives; 0xA7 then becomes "a7".
        while (getrandom(&byte, 1, 0) != 1) {
        }
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
    return out;
}
