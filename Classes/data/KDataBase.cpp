/*
 * Picks the string table file for the device language, parses it into a map and answers key
 * lookups from that map. The shared instance loads the table on first use, and KLocalizedString is
 * the short way to it.
 */
#include "Classes/data/KDataBase.h"

#include "Classes/data/StringTable.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Language.h"

KDataBase* KDataBase::sharedDataBase()
{
    // The static initialiser runs once, so init has finished before a caller gets the pointer; the
    // instance is never deleted.
    static KDataBase* base = [] {
        auto* made = new KDataBase();
        made->init();
        return made;
    }();
    return base;
}

std::string KDataBase::tableFileFor(const std::string& language)
{
    if (language == "zh")
        return "string_zh-Hans.lng";
    if (language == "ja")
        return "string_ja.lng";
    if (language == "ko")
        return "string_ko.lng";
    // Any other language, "fr" for example, falls back to English.
    return "string_en.lng";
}

bool KDataBase::init()
{
    engine::log("load record 1");
    const engine::FileUtils& files = engine::FileUtils::instance();
    const std::string path = files.fullPathForFilename(tableFileFor(engine::currentLanguage()));
    const auto data = path.empty() ? std::nullopt : files.readFile(path);
    engine::log("filesize = %ld", data ? static_cast<long>(data->size()) : 0L);
    // With an empty map, getString answers "ERROR" for every key.
    m_strings = data ? StringTable::parse(*data) : std::map<std::string, std::string>();
    engine::log("load record 3");
    return true;
}

std::string KDataBase::getString(const std::string& key) const
{
    const auto it = m_strings.find(key);
    if (it == m_strings.end()) {
        engine::log("%s = 데이타 없음", key.c_str());
        return "ERROR";
    }
    engine::log("key %s, value %s", key.c_str(), it->second.c_str());
    return it->second;
}

std::string KLocalizedString(const std::string& key)
{
    return KDataBase::sharedDataBase()->getString(key);
}
