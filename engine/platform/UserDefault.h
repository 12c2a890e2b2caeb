#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The plain preference store: typed values under text keys, kept in memory and written as a small XML file
/// ("UserDefault.xml") in the writable folder on `flush()`. It is read lazily on first use, so the host must set
/// the writable folder before anything asks. Values are kept as text; typed getters convert them, and a value
/// that does not convert gives the caller's default.
class UserDefault
{
public:
    static UserDefault& instance();

    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f);
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = {});

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void removeKey(const std::string& key);

    /// Writes every value through FileUtils::writeFileAtomically; false when the file could not be written.
    bool flush();

    /// The file the store reads and writes.
    std::string filePath() const;
    /// The values of the bytes of such a file, or nothing when they are not one.
    static std::optional<std::map<std::string, std::string>> parse(std::string_view bytes);

private:
    UserDefault() = default;
    void loadOnce();
    const std::string* find(const std::string& key);
    void set(const std::string& key, std::string value);

    std::mutex m_mutex;
    bool m_loaded = false;
    std::map<std::string, std::string> m_values;
};

} // namespace engine
