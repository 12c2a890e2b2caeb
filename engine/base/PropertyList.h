#pragma once

#include "engine/base/RefDictionary.h"

#include <string>
#include <string_view>

namespace engine {

/// Reads Apple XML property lists into engine values: dict → RefDictionary, array → RefArray, and every scalar
/// (string, integer, real, true, false, date, data) → RefString with its text ("true"/"false" for booleans).
class PropertyList
{
public:
    /// A file found through FileUtils (resource lookup for a relative name). Null, with one log line naming the
    /// file, when it is missing, damaged, or its root is not a dictionary.
    static RefPtr<RefDictionary> loadDictionary(const std::string& path);
    /// The same from bytes in memory; `name` is for the log line.
    static RefPtr<RefDictionary> parseDictionary(std::string_view xml, const std::string& name);
};

} // namespace engine
