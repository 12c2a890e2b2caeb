#include "Classes/services/ProtocolPopups.h"

#include "Classes/data/KDataBase.h"
#include "Classes/ui/LayerPopup.h"
#include "Classes/ui/LayerWait.h"
#include "engine/base/Log.h"

#include <atomic>

namespace {

// Above the loading overlay, which may still be fading out when the notice comes.
constexpr int kNoticeZ = LayerWait::kZOrder + 10;

/// The game's own: the interface kit's loading overlay with its spinner, and its modal OK popup.
class GamePopups : public ProtocolPopups
{
public:
    void showLoading(engine::Node& parent) override { LayerWait::showLoading(&parent, true); }
    void hideLoading(engine::Node& parent) override { LayerWait::hideLoading(&parent); }
    void showNotice(engine::Node& parent, const std::string& message, const std::string& buttonImage,
                    std::function<void()> onClose) override
    {
        const std::string title = KLocalizedString("txt_notice.png");
        LayerPopup* popup = buttonImage.empty() ? LayerPopup::createOK(title, message)
                                                : LayerPopup::createOK(title, message, buttonImage);
        if (!popup) {
            engine::logError("%s", message.c_str());
            return;
        }
        if (onClose)
            popup->setPopupHandler([onClose](LayerPopup*) { onClose(); });
        parent.addChild(popup, kNoticeZ);
    }
};

std::atomic<ProtocolPopups*> g_popups{nullptr};

} // namespace

ProtocolPopups& ProtocolPopups::current()
{
    static GamePopups own;
    ProtocolPopups* set = g_popups.load();
    return set ? *set : own;
}

void ProtocolPopups::set(ProtocolPopups* popups)
{
    g_popups.store(popups);
}
