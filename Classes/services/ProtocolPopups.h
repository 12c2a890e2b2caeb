#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

/// The seam through which server commands show the loading overlay and their notices over the layer that asked.
/// The game's own uses the interface kit's overlay and modal popup; tests put one that records what was shown.
class ProtocolPopups
{
public:
    virtual ~ProtocolPopups() = default;

    virtual void showLoading(engine::Node& parent) = 0;
    virtual void hideLoading(engine::Node& parent) = 0;
    /// An OK popup titled with the localised "txt_notice.png", showing the message; `buttonImage` (already
    /// localised) replaces the OK button's picture when not empty. `onClose` runs when it is closed.
    virtual void showNotice(engine::Node& parent, const std::string& message, const std::string& buttonImage,
                            std::function<void()> onClose) = 0;

    /// The process-wide one.
    static ProtocolPopups& current();
    /// Replaces it (the caller keeps `popups` alive while set); nullptr goes back to the game's own.
    static void set(ProtocolPopups* popups);
};
