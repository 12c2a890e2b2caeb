#pragma once

#include "Classes/data/stScoreRecord.h"

#include <map>
#include <string>

/// The game's texts in the device language, and the lifetime score record of classic play.
///
/// The string table is read once, when the one instance is made, from the resource "string_<lang>.lng"; it also
/// maps the keys of localised images to their files. The record is loaded by `LoadRecord` and merged with each
/// finished classic game by `addNewRecord`.
class KDataBase
{
public:
    static KDataBase* sharedDataBase();

    /// Loads the string table of the current language; a missing file gives an empty table. Always true.
    bool init();
    /// The text of a key, or "ERROR" when the table lacks it.
    std::string getString(const std::string& key) const;
    /// The file of the string table for a language ("en", "ja", "ko", "zh").
    static std::string tableFileFor(const std::string& language);

    /// Loads `record` from the preference store and sets the player level.
    void LoadRecord();
    /// The player level of `record`.
    int getLevel() const;
    /// The player level of any record.
    static int levelOf(const stScoreRecord& record);
    /// Merges one finished classic game into `record`, sets the player level and stores the record (unflushed).
    void addNewRecord(const stScoreRecord& game);

    stScoreRecord record;

private:
    std::map<std::string, std::string> m_strings;
};

/// The text of a key in the device language ("ERROR" when missing).
std::string KLocalizedString(const std::string& key);

/// The record to and from the preference store.
void MyData_LoadRecord(stScoreRecord* record);
void MyData_SaveRecord(const stScoreRecord* record);
