#include "Classes/data/PrefEntryText.h"

#include "Classes/data/StringUtil.h"

namespace {

constexpr char kSeparator = '$';
constexpr std::string_view kEmptyValue = "`s;";

} // namespace

std::string PrefEntryText::escape(std::string text)
{
    StringUtil::replaceString(text, "`", "`a;");
    StringUtil::replaceString(text, "^", "`c;");
    StringUtil::replaceString(text, "$", "`d;");
    return text;
}

std::string PrefEntryText::unescape(std::string text)
{
    // Every backtick of the original is followed by "a;" once escaped, so "`c;" and "`d;" cannot be
    // pieces of an escaped backtick and may go first.
    StringUtil::replaceString(text, "`c;", "^");
    StringUtil::replaceString(text, "`d;", "$");
    StringUtil::replaceString(text, "`a;", "`");
    return text;
}

std::string PrefEntryText::encode(const Entries& entries)
{
    std::string text;
    for (const auto& [key, value] : entries) {
        if (!text.empty())
            text.push_back(kSeparator);
        text += escape(key);
        text.push_back(kSeparator);
        text += value.empty() ? std::string(kEmptyValue) : escape(value);
    }
    return text;
}

std::optional<PrefEntryText::Pairs> PrefEntryText::decode(std::string_view text)
{
    size_t pos = 0;
    // The next non-empty piece between separators, or false at the end of the text.
    auto nextPiece = [&](std::string_view& piece) {
        while (pos < text.size() && text[pos] == kSeparator)
            ++pos;
        if (pos >= text.size())
            return false;
        const size_t end = std::min(text.find(kSeparator, pos), text.size());
        piece = text.substr(pos, end - pos);
        pos = end;
        return true;
    };
    Pairs pairs;
    for (std::string_view key; nextPiece(key);) {
        std::string_view value;
        if (!nextPiece(value))
            return std::nullopt;
        pairs.emplace_back(unescape(std::string(key)),
                           value == kEmptyValue ? std::string() : unescape(std::string(value)));
    }
    return pairs;
}
