#pragma once

/// The game in progress, kept in three places: "SaveGame.bin" in the writable folder, the host's byte stores
/// ("version", "existSG", "body") and the preference keys "Version", "bPlayingGame" and "Gem". The body is the
/// 952-byte rule-body record of `g_Data`, stored as an encrypted blob. A body is adopted only when it is exactly
/// 952 bytes and passes the rules' check of a saved record.
class SaveGame
{
public:
    static constexpr const char* kFileName = "SaveGame.bin";
    static constexpr int kVersion = 100;
    /// Saves up to this version held the body unencrypted.
    static constexpr int kLastPlainVersion = 99;
};

/// Restores the saved-game flags and body into `g_Data`; run once at start-up.
void MyData_LoadGame();
/// Writes the saved game from `g_Data` and flushes the preference store; nothing before `MyData_LoadGame`.
void MyData_SaveGame();
