#include "Classes/data/AchievementFile.h"

#include <array>
#include <cstring>
#include <pugixml.hpp>

namespace {

constexpr std::array<const char*, 5> kFields = {"aid", "name", "desc", "score", "target"};

/// The value element that follows <key>name</key> in a dictionary, or an empty node.
pugi::xml_node valueOf(pugi::xml_node dict, const char* name)
{
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::strcmp(key.child_value(), name) == 0)
            return key.next_sibling();
    }
    return {};
}

} // namespace

std::vector<AchievementFile::Entry> AchievementFile::parse(std::string_view xml)
{
    std::vector<Entry> entries;
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size()))
        return entries;
    const pugi::xml_node root = doc.child("plist").child("dict");
    const pugi::xml_node array = valueOf(root, "achievements");
    if (std::strcmp(array.name(), "array") != 0)
        return entries;
    for (pugi::xml_node dict = array.child("dict"); dict; dict = dict.next_sibling("dict")) {
        Entry entry;
        for (const char* field : kFields) {
            // Scalars of any kind (string, integer) count by their text; anything else gives "".
            entry[field] = valueOf(dict, field).child_value();
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}
