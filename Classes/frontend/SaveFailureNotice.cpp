#include "Classes/frontend/SaveFailureNotice.h"

#include "Classes/data/KDataBase.h"
#include "Classes/play/PlayScreenLink.h"
#include "Classes/play/PlayTags.h"
#include "Classes/ui/LayerMessage.h"
#include "Classes/ui/LayerPopup.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/FailedWrites.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

namespace {

// Above every screen, popup and toast of the scene.
constexpr int kNoticeZ = LayerMessage::kZOrder + 1;

/// The watcher: a timer target that lives as long as the process.
class Watcher : public engine::Ref
{
public:
    void tick(float);

private:
    bool canShow() const;
    void show();

    engine::WeakRef<engine::Node> m_open;
};

bool Watcher::canShow() const
{
    engine::Director& director = engine::Director::instance();
    return !m_open.get() && director.getRunningScene() && director.isInputEnabled();
}

void Watcher::tick(float)
{
    if (canShow() && engine::FailedWrites::instance().takeNewFailure())
        show();
}

void Watcher::show()
{
    LayerPopup* popup =
        LayerPopup::createOK(KLocalizedString("txt_notice.png"), KLocalizedString(SaveFailureNotice::kTextKey));
    if (!popup) {
        engine::logError("progress cannot be saved");
        return;
    }
    engine::Node* parent = engine::Director::instance().getRunningScene();
    if (PlayScreenLink* screen = PlayScreenLink::live()) {
        screen->setPause(PLAY_PAUSE_NOTICE, true);
        engine::WeakRef<engine::Layer> held(screen->screenLayer());
        popup->setPopupHandler([held](LayerPopup*) {
            // The screen may have gone meanwhile; the live one is then another.
            if (PlayScreenLink* live = PlayScreenLink::live(); live && held.get() == live->screenLayer())
                live->setPause(PLAY_PAUSE_NOTICE, false);
        });
    }
    parent->addChild(popup, kNoticeZ);
    m_open = popup;
}

} // namespace

void SaveFailureNotice::start()
{
    // Never destroyed: the timer runs until the process ends.
    static Watcher* watcher = [] {
        auto* made = new Watcher;
        engine::Director::instance().getScheduler().scheduleUpdate(made, [made](float dt) { made->tick(dt); });
        return made;
    }();
    (void)watcher;
}
