#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The reader of the achievements property list: a root dictionary whose "achievements" array holds one
/// dictionary of texts per achievement.
class AchievementFile
{
public:
    /// One achievement's texts: "aid", "name", "desc", "score" and "target" are always present ("" if missing).
    using Entry = std::map<std::string, std::string>;

    /// The entries in file order; none when the text is not such a property list.
    static std::vector<Entry> parse(std::string_view xml);
};
