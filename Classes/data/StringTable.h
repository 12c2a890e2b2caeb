#pragma once

#include <map>
#include <string>
#include <string_view>

/// The reader of a language's string table file: lines of key "||" value.
///
/// A line ends at a newline, a zero byte or the end of the data; nothing is trimmed. Only the first "||"
/// separates; a backslash before "n" is a newline in key and value. Lines without "||" are skipped, and a line
/// longer than 512 bytes is cut there, at the start of the character that would cross it.
class StringTable
{
public:
    static constexpr size_t kMaxLine = 512;

    static std::map<std::string, std::string> parse(std::string_view data);
};
