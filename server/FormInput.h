#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace tessarion::server {

/// The form fields of one request, read through checks: every value that a command uses is either well formed
/// or the command fails with a plain message before anything is changed.
class FormInput
{
public:
    explicit FormInput(std::multimap<std::string, std::string> fields) : m_fields(std::move(fields)) {}

    /// The field's text; none when it is absent. A field sent twice is refused, since either copy could be meant.
    std::optional<std::string> text(const std::string& name) const;
    std::string requiredText(const std::string& name) const;
    /// The first copy of a field that may come twice: the host adds the last registered nickname after the
    /// command's own fields, so a registration carries the new nickname first.
    std::optional<std::string> firstText(const std::string& name) const;

    /// A decimal number from 0 to `max`, digits only.
    std::optional<std::int64_t> number(const std::string& name, std::int64_t max) const;
    std::int64_t requiredNumber(const std::string& name, std::int64_t max) const;

private:
    std::multimap<std::string, std::string> m_fields;
};

/// Length of a nickname in characters, as the game's edit box counts them.
inline constexpr int kNicknameMaxChars = 8;

/// The nickname when it is well-formed UTF-8 of 1 to 8 characters with no control characters, and at least one
/// character that shows (a name of spaces alone is refused as an empty one).
std::string checkedNickname(const std::string& text);
/// Whether the text holds a character that shows; a byte that is not UTF-8 counts as one.
bool hasVisibleCharacter(const std::string& text);

/// The text with every byte that is not part of well-formed UTF-8 replaced by U+FFFD, so that it can stand in a
/// JSON reply.
std::string validUtf8(const std::string& text);

/// The host's secret when it is 16 to 128 characters of letters, digits, '-' and '_'.
std::string checkedSecret(const std::string& text);

/// The nation flag code of a locale region ("KR" gives "kr"); empty when the region is not two letters.
std::string nationOfRegion(const std::string& region);

} // namespace tessarion::server
