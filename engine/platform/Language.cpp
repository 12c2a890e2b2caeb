/*
 * Cuts a locale name down to one of four codes and keeps the current one behind a mutex, so
 * threads may read and set it at once.
 */
#include "engine/platform/Language.h"

#include <array>
#include <mutex>

namespace engine {
namespace {

constexpr std::array<std::string_view, 4> kLanguages{"en", "ja", "ko", "zh"};

std::mutex g_mutex;
std::string g_language = "en";

} // namespace

std::string languageForLocale(std::string_view locale)
{
    // "ja_JP.UTF-8" becomes "ja"; with no separator the whole name is kept. The comparison is
    // case-sensitive, so "JA" gives "en".
    std::string_view code = locale.substr(0, locale.find_first_of("_-.@"));
    for (auto language : kLanguages) {
        if (code == language)
            return std::string(language);
    }
    return "en";
}

std::string currentLanguage()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_language;
}

void setCurrentLanguage(std::string_view language)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_language = languageForLocale(language);
}

} // namespace engine
