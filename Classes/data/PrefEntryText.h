#pragma once

#include <map>
#include <string>
#include <string_view>

/// The plain text inside the preference file: key "$" value "$" key "$" value ..., no "$" at either end.
///
/// Before writing, "`" becomes "`a;", "^" becomes "`c;" and "$" becomes "`d;"; an empty value is "`s;".
/// Reading undoes exactly that, so any key or value survives; text written without "`d;" reads as before.
class PrefEntryText
{
public:
    using Entries = std::map<std::string, std::string>;

    static std::string encode(const Entries& entries);
    /// Reads at most `count` pairs into `out` (a later pair replaces an earlier one); a key with no value ends it.
    static void decode(std::string_view text, int count, Entries& out);

    static std::string escape(std::string text);
    static std::string unescape(std::string text);
};
