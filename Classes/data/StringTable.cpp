/*
 * Turns string table text into a key-to-value map, one line at a time. Each line is cut to length
 * first and split second, so a separator beyond the cut is lost with its line.
 */
#include "Classes/data/StringTable.h"

#include "Classes/data/StringUtil.h"
#include "engine/base/Log.h"

namespace {

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string_view cutLine(std::string_view line)
{
    if (line.size() <= StringTable::kMaxLine)
        return line;
    engine::log("two Big");
    size_t end = StringTable::kMaxLine;
    // A three-byte character at bytes 511 to 513 has a continuation byte at 512, so the cut moves
    // back to 511.
    while (end > 0 && isContinuationByte(line[end]))
        --end;
    return line.substr(0, end);
}

std::string expandNewlines(std::string_view text)
{
    std::string out(text);
    StringUtil::replaceString(out, "\\n", "\n");
    return out;
}

} // namespace

std::map<std::string, std::string> StringTable::parse(std::string_view data)
{
    std::map<std::string, std::string> table;
    size_t pos = 0;
    while (pos < data.size()) {
        size_t end = data.find_first_of(std::string_view("\n\0", 2), pos);
        if (end == std::string_view::npos)
            end = data.size();
        const std::string_view line = cutLine(data.substr(pos, end - pos));
        pos = end + 1;
        const size_t bar = line.find("||");
        if (bar == std::string_view::npos)
            continue;
        // A repeated key overwrites the earlier value.
        table[expandNewlines(line.substr(0, bar))] = expandNewlines(line.substr(bar + 2));
    }
    return table;
}
