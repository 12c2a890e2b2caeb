/*
 * Keeps preferences as text in a map that is filled from an XML file at the first access and
 * written back whole on flush, so changes stay in memory until then. The public calls for values
 * hold the mutex while they touch the map. It is not recursive: find and loadOnce expect the
 * caller to hold it, while set takes it itself and must be called without it.
 */
#include "engine/platform/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <charconv>
#include <cstdlib>
#include <pugixml.hpp>
#include <sstream>

namespace engine {
namespace {

constexpr const char* kFileName = "UserDefault.xml";
constexpr const char* kRoot = "userDefault";

// Accepts the text only when all of it is one number in range: "12" passes, while "12px" stops
// before its end and fails, as do an empty text and a leading space or plus sign. from_chars
// ignores the locale, so the decimal mark is a point on every device.
template <typename T> bool parseNumber(const std::string& text, T& out)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

UserDefault& UserDefault::instance()
{
    static UserDefault store;
    return store;
}

std::string UserDefault::filePath() const
{
    return FileUtils::instance().writablePath() + kFileName;
}

void UserDefault::loadOnce()
{
    if (m_loaded)
        return;
    // Set before the read, so that a missing or damaged file is tried once and the store then goes
    // on empty.
    m_loaded = true;
    auto bytes = FileUtils::instance().readFile(filePath());
    if (!bytes)
        return;
    auto values = parse(*bytes);
    if (!values) {
        logError("%s is damaged; starting with no plain preferences", filePath().c_str());
        return;
    }
    m_values = std::move(*values);
}

std::optional<std::map<std::string, std::string>> UserDefault::parse(std::string_view bytes)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(bytes.data(), bytes.size()))
        return std::nullopt;
    std::map<std::string, std::string> values;
    // A missing root gives a null node and no entries; a key listed twice keeps its last value.
    for (auto entry : doc.child(kRoot).children("entry"))
        values[entry.attribute("key").as_string()] = entry.text().as_string();
    return values;
}

const std::string* UserDefault::find(const std::string& key)
{
    loadOnce();
    auto it = m_values.find(key);
    // Points into the map, so it may be used only while the caller still holds the mutex.
    return it == m_values.end() ? nullptr : &it->second;
}

void UserDefault::set(const std::string& key, std::string value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    loadOnce();
    m_values[key] = std::move(value);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string* value = find(key);
    // Only the exact words count: a stored "1" or "True" gives the default.
    if (!value || (*value != "true" && *value != "false"))
        return defaultValue;
    return *value == "true";
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string* value = find(key);
    int out = 0;
    return value && parseNumber(*value, out) ? out : defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string* value = find(key);
    float out = 0;
    return value && parseNumber(*value, out) ? out : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string* value = find(key);
    return value ? *value : defaultValue;
}

void UserDefault::setBoolForKey(const std::string& key, bool value)
{
    set(key, value ? "true" : "false");
}

void UserDefault::setIntegerForKey(const std::string& key, int value)
{
    set(key, std::to_string(value));
}

void UserDefault::setFloatForKey(const std::string& key, float value)
{
    // to_chars writes the shortest text that reads back as the same float, so 0.1f is stored as
    // "0.1"; 32 characters hold any float.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    set(key, std::string(buffer, error == std::errc() ? end : buffer));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value)
{
    set(key, value);
}

bool UserDefault::hasKey(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return find(key) != nullptr;
}

void UserDefault::removeKey(const std::string& key)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    loadOnce();
    m_values.erase(key);
}

bool UserDefault::flush()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Without this, a flush before any other access would replace the stored file with an empty
    // one.
    loadOnce();
    pugi::xml_document doc;
    auto root = doc.append_child(kRoot);
    for (const auto& [key, value] : m_values) {
        auto entry = root.append_child("entry");
        entry.append_attribute("key") = key.c_str();
        entry.text() = value.c_str();
    }
    std::ostringstream out;
    doc.save(out, "  ");
    return FileUtils::instance().writeFileAtomically(filePath(), out.str());
}

} // namespace engine
