#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

/// The data of the game's previous version: a 104-byte "normal" block and a 64-byte "easy" block, from the host's
/// byte stores or the file "SaveGData.bin". It is converted into stage stars and reached stages once, then
/// deleted; a run converts at most once, and a converted install is marked so that old data that could not be
/// deleted is never converted over newer progress.
class MigrationData
{
public:
    static constexpr const char* kFileName = "SaveGData.bin";
    static constexpr std::size_t kNormalSize = 104;
    static constexpr std::size_t kEasySize = 64;

    /// True when old data was found and converted; false on every later call of the run.
    static bool checkMigration();

    int gem = 0;
    std::array<uint8_t, kNormalSize> normal{};
    std::array<uint8_t, kEasySize> easy{};

    /// The last normal stage cleared and the last easy stage cleared.
    int normalStage() const;
    int easyStage() const;
    /// Stars of hard level 1 to 14 (0 to 3).
    int hardStars(int level) const;
    /// Stores the stars and reached stages these blocks describe, unflushed.
    void convert() const;
};

/// Fills the blocks; false when neither source holds both blocks whole.
bool readOldGlobalData(MigrationData* data);
/// Empties the host's "normal" and "easy" stores and deletes "SaveGData.bin".
void clearOldGlobalData();
