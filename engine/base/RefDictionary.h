#pragma once

#include "engine/base/Ref.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class RefArray;
class RefString;

/// A string-keyed dictionary of engine objects, each retained while it is held. Keys are listed in the order
/// they were first set; setting a key again replaces its object in place.
class RefDictionary : public Ref
{
public:
    static RefDictionary* create();
    bool init() { return true; }

    void setObject(Ref* object, const std::string& key);
    Ref* objectForKey(const std::string& key) const;
    /// The object when it is a string, else null.
    RefString* stringForKey(const std::string& key) const;
    RefDictionary* dictionaryForKey(const std::string& key) const;
    RefArray* arrayForKey(const std::string& key) const;
    /// The text of a string object, or `fallback`.
    std::string valueForKey(const std::string& key, const std::string& fallback = "") const;
    float floatForKey(const std::string& key, float fallback = 0) const;
    int intForKey(const std::string& key, int fallback = 0) const;

    std::size_t count() const { return m_entries.size(); }
    /// The keys in the order the dictionary lists them.
    std::vector<std::string> allKeys() const;

private:
    std::vector<std::pair<std::string, RefPtr<Ref>>> m_entries;
    std::unordered_map<std::string, std::size_t> m_index;
};

} // namespace engine
