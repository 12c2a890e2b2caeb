#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// The plain text inside the preference file: key "$" value "$" key "$" value ..., no "$" at either end.
///
/// Before writing, "`" becomes "`a;", "^" becomes "`c;" and "$" becomes "`d;"; an empty value is "`s;".
/// Reading undoes exactly that, so any key or value survives; text written without "`d;" reads as before.
class PrefEntryText
{
public:
    using Entries = std::map<std::string, std::string>;
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    static std::string encode(const Entries& entries);
    /// Every pair of the text, in order and unescaped; nothing when the last key has no value, which no write
    /// leaves.
    static std::optional<Pairs> decode(std::string_view text);

    static std::string escape(std::string text);
    static std::string unescape(std::string text);
};
