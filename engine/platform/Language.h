#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The device language as the game knows it: "en", "ja", "ko" or "zh". The host sets it at start; until then, and
/// for any other language, it is "en".
std::string currentLanguage();
void setCurrentLanguage(std::string_view language);

/// The game's language for a locale name such as "ja_JP.UTF-8", "zh-Hant" or "ko": one of the four, "en" for
/// anything else.
std::string languageForLocale(std::string_view locale);

} // namespace engine
