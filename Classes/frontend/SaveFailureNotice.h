#pragma once

/// Tells the player, in the notice popup, that progress cannot be saved: once when writing the files the game
/// keeps starts to fail, and again only after they have all been written since and a write fails once more.
/// Saves go on being tried meanwhile. A preference store that could not be read at start fails every save.
///
/// The notice waits for the end of a scene change (shown on the outgoing scene it would be gone with it) and
/// never comes while the last one is still open. Over a play screen it holds the rule body until it is closed,
/// so that no clock runs on behind it.
class SaveFailureNotice
{
public:
    /// Starts watching, once a frame, for the rest of the process.
    static void start();
    /// The key of the notice's text.
    static constexpr const char* kTextKey = "alert_cannot_save";
};
