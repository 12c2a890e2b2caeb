/*
 * Stores values by string key and remembers the order in which keys were first added. Entries live
 * in a vector, and m_index maps each key to its position there, so the two must change together.
 * The typed getters all go through objectForKey and treat a value of another type like a missing
 * one.
 */
#include "engine/base/RefDictionary.h"

#include "engine/base/RefArray.h"
#include "engine/base/RefString.h"

namespace engine {

RefDictionary* RefDictionary::create()
{
    return engine::create<RefDictionary>();
}

void RefDictionary::setObject(Ref* object, const std::string& key)
{
    auto it = m_index.find(key);
    if (it != m_index.end()) {
        // Replacing a value keeps the key's original place in the order.
        m_entries[it->second].second.reset(object);
        return;
    }
    // The size before the append is the position the new entry will get, so this line must come
    // first.
    m_index.emplace(key, m_entries.size());
    m_entries.emplace_back(key, RefPtr<Ref>(object));
}

Ref* RefDictionary::objectForKey(const std::string& key) const
{
    // The returned pointer is borrowed; a caller that keeps it past a replacement must retain it.
    auto it = m_index.find(key);
    return it == m_index.end() ? nullptr : m_entries[it->second].second.get();
}

RefString* RefDictionary::stringForKey(const std::string& key) const
{
    return dynamic_cast<RefString*>(objectForKey(key));
}

RefDictionary* RefDictionary::dictionaryForKey(const std::string& key) const
{
    return dynamic_cast<RefDictionary*>(objectForKey(key));
}

RefArray* RefDictionary::arrayForKey(const std::string& key) const
{
    return dynamic_cast<RefArray*>(objectForKey(key));
}

std::string RefDictionary::valueForKey(const std::string& key, const std::string& fallback) const
{
    const RefString* s = stringForKey(key);
    return s ? s->getString() : fallback;
}

float RefDictionary::floatForKey(const std::string& key, float fallback) const
{
    const RefString* s = stringForKey(key);
    return s ? s->floatValue() : fallback;
}

int RefDictionary::intForKey(const std::string& key, int fallback) const
{
    const RefString* s = stringForKey(key);
    return s ? s->intValue() : fallback;
}

std::vector<std::string> RefDictionary::allKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(m_entries.size());
    for (const auto& entry : m_entries)
        keys.push_back(entry.first);
    return keys;
}

} // namespace engine
