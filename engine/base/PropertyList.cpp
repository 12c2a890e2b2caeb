/*
 * Turns property list XML into a tree of reference-counted values. The parse functions call each
 * other recursively, and a null from any level travels up and rejects the whole document, so
 * callers never get a partly filled dictionary. File loading only finds and reads the bytes, then
 * goes through the same parser as data in memory.
 */
#include "engine/base/PropertyList.h"

#include "engine/base/Log.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefString.h"
#include "engine/platform/FileUtils.h"

#include <pugixml.hpp>

#include <cstring>

namespace engine {
namespace {

RefPtr<Ref> parseValue(const pugi::xml_node& node, int depth);

RefPtr<Ref> parseDict(const pugi::xml_node& node, int depth)
{
    auto dict = make_ref<RefDictionary>();
    // Each key is paired with the element right after it: key "a" followed by integer 5 stores "a"
    // with the text "5". A key with nothing after it, or followed by another key, fails the
    // dictionary.
    for (pugi::xml_node key = node.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        if (!value)
            return nullptr;
        RefPtr<Ref> parsed = parseValue(value, depth + 1);
        if (!parsed)
            return nullptr;
        // The dictionary takes its own reference, as parsed drops its one at the end of the pass.
        // A repeated key replaces the earlier value.
        dict->setObject(parsed.get(), key.text().get());
    }
    return dict;
}

RefPtr<Ref> parseArray(const pugi::xml_node& node, int depth)
{
    auto array = make_ref<RefArray>();
    for (pugi::xml_node item = node.first_child(); item; item = item.next_sibling()) {
        RefPtr<Ref> parsed = parseValue(item, depth + 1);
        if (!parsed)
            return nullptr;
        array->addObject(parsed.get());
    }
    return array;
}

RefPtr<Ref> parseValue(const pugi::xml_node& node, int depth)
{
    constexpr int kMaxDepth = 64; // a deeper file is damaged, not data
    // The root has depth 0, so values nested up to 64 levels below it are accepted. The limit
    // keeps the recursion from exhausting the stack.
    if (depth > kMaxDepth || node.type() != pugi::node_element)
        return nullptr;
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0)
        return parseDict(node, depth);
    if (std::strcmp(name, "array") == 0)
        return parseArray(node, depth);
    if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
        auto s = make_ref<RefString>();
        // A boolean has no text; the element's name is its value.
        s->setString(name);
        return s;
    }
    for (const char* scalar : {"string", "integer", "real", "date", "data"})
        if (std::strcmp(name, scalar) == 0) {
            auto s = make_ref<RefString>();
            // The text is kept unconverted: numbers are not checked here, and dates and data stay
            // as written. An empty element gives an empty string.
            s->setString(node.text().get());
            return s;
        }
    return nullptr;
}

} // namespace

RefPtr<RefDictionary> PropertyList::loadDictionary(const std::string& path)
{
    const std::string full = FileUtils::instance().fullPathForFilename(path);
    std::optional<std::string> bytes;
    if (!full.empty())
        bytes = FileUtils::instance().readFile(full);
    if (!bytes) {
        logError("property list %s: cannot be read", path.c_str());
        return nullptr;
    }
    return parseDictionary(*bytes, path);
}

RefPtr<RefDictionary> PropertyList::parseDictionary(std::string_view xml, const std::string& name)
{
    pugi::xml_document doc;
    pugi::xml_parse_result ok = doc.load_buffer(xml.data(), xml.size());
    pugi::xml_node root = doc.child("plist").first_child();
    // Without a plist wrapper the document's first element is taken as the root, so a bare dict is
    // accepted.
    if (!root)
        root = doc.first_child();
    RefPtr<Ref> value;
    // The parser can leave a partial tree behind after an error, so having a root is not enough
    // and ok is tested too.
    if (ok && root && std::strcmp(root.name(), "dict") == 0)
        value = parseValue(root, 0);
    auto* dict = dynamic_cast<RefDictionary*>(value.get());
    if (!dict) {
        // "not a dictionary" is also what gets logged when the XML is well formed but a nested
        // value was refused.
        logError("property list %s: damaged (%s)", name.c_str(), ok ? "not a dictionary" : ok.description());
        return nullptr;
    }
    return RefPtr<RefDictionary>(dict);
}

} // namespace engine
