/*
 * Turns the text of a bitmap font description into lookup tables and caches the result by resource
 * name. Each line is read as a leading word followed by key=value pairs, and the word decides
 * which table receives them; other lines are skipped. Missing numbers become 0, and a font is
 * refused only when its common line, page path or positive line height is absent.
 */
#include "engine/label/BMFontConfiguration.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <sstream>

namespace engine {
namespace {

// The key=value pairs of one line; quoted values lose their quotes.
std::map<std::string, std::string> fields(std::istringstream& line)
{
    std::map<std::string, std::string> out;
    std::string token;
    while (line >> token) {
        auto eq = token.find('=');
        if (eq == std::string::npos)
            continue;
        std::string value = token.substr(eq + 1);
        if (!value.empty() && value.front() == '"') {
            // Reading by whitespace splits quoted text, so pieces are joined until the closing
            // quote: face="My Font" arrives as two tokens. A run of spaces inside the quotes
            // becomes a single one.
            while (value.size() < 2 || value.back() != '"') {
                std::string more;
                if (!(line >> more))
                    break;
                value += ' ' + more;
            }
            // Drops the first and last characters: "a b" with its quotes has 5, so 3 are kept from
            // index 1. A lone quote gives an empty value.
            value = value.substr(1, value.size() >= 2 ? value.size() - 2 : 0);
        }
        out[token.substr(0, eq)] = value;
    }
    return out;
}

int number(const std::map<std::string, std::string>& f, const char* key)
{
    auto it = f.find(key);
    // A missing key and text that is not a number both give 0.
    return it == f.end() ? 0 : std::atoi(it->second.c_str());
}

std::string folderOf(const std::string& path)
{
    auto slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly: fonts/a.fnt gives fonts/,
    // and a bare name gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

std::optional<BMFontConfiguration> BMFontConfiguration::parse(const std::string& text, const std::string& fullPath)
{
    BMFontConfiguration config;
    bool hasCommon = false;
    std::istringstream lines(text);
    std::string raw;
    while (std::getline(lines, raw)) {
        // A separate stream for each line keeps an unclosed quote from reading into the next one.
        std::istringstream line(raw);
        std::string kind;
        line >> kind;
        auto f = fields(line);
        if (kind == "common") {
            config.lineHeight = number(f, "lineHeight");
            config.base = number(f, "base");
            hasCommon = true;
        } else if (kind == "page" && number(f, "id") == 0) {
            config.pagePath = folderOf(fullPath) + f["file"];
        } else if (kind == "char") {
            // A repeated id overwrites the earlier glyph.
            config.glyphs[static_cast<char32_t>(number(f, "id"))] = {
                number(f, "x"),       number(f, "y"),       number(f, "width"),   number(f, "height"),
                number(f, "xoffset"), number(f, "yoffset"), number(f, "xadvance")};
        } else if (kind == "kerning") {
            config.kerning[{static_cast<char32_t>(number(f, "first")), static_cast<char32_t>(number(f, "second"))}] =
                number(f, "amount");
        }
    }
    if (!hasCommon || config.pagePath.empty() || config.lineHeight <= 0)
        return std::nullopt;
    return config;
}

const BMFontConfiguration* BMFontConfiguration::load(const std::string& name)
{
    // Failures are cached too, so a bad font is read and logged once per name. Map entries do not
    // move when others are added, so returned pointers stay valid as more fonts load.
    static std::map<std::string, std::optional<BMFontConfiguration>> cache;
    if (auto it = cache.find(name); it != cache.end())
        return it->second ? &*it->second : nullptr;
    auto& files = FileUtils::instance();
    std::string path = files.fullPathForFilename(name);
    auto text = path.empty() ? std::nullopt : files.readFile(path);
    auto config = text ? parse(*text, path) : std::nullopt;
    if (!config)
        logError("bitmap font %s is missing or damaged", name.c_str());
    auto& slot = cache[name] = std::move(config);
    return slot ? &*slot : nullptr;
}

} // namespace engine
