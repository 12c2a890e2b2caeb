#pragma once

#include "engine/base/WeakRef.h"
#include "engine/scene/Layer.h"

#include <memory>
#include <string>

class LayerPopup;
class MigrationData;
class ProtocolBase;
class QXHttpRequest;

namespace engine {
class Scene;
class Sprite;
} // namespace engine

/// The first screen, and the owner of the start-up sequence. A tenth of a second after it is made it loads what
/// the rest of the game reads from memory, starts the services, draws the title and its music, and signs the
/// player in: a nickname first for a new player, then the migration of an old save and "StartGame". After the
/// sign-in it fetches the event banners, shows the event popup and the daily reward when due, offers to resume a
/// saved game, and hands over to the main menu or the resumed play screen. Every touch on the bare title starts
/// the sign-in again, which is how a failed one is retried.
class MainTitle : public engine::Layer
{
public:
    static constexpr float kDelayedInitSeconds = 0.1f;
    static constexpr float kBeginGameMinSeconds = 2.0f;
    static constexpr float kPlayFadeSeconds = 1.0f;
    static constexpr const char* kNeedTutorialKey = "need_tutorial";

    MainTitle();
    ~MainTitle() override;
    static MainTitle* create();
    bool init() override;
    void onTouchesEnded(const std::vector<engine::Touch*>& touches) override;

    /// Starts decoding the pictures of the title's start-up (its five sheets and its own pictures) on worker
    /// threads, for the start-up to upload them; made again, the title passes over what is loaded or under way.
    static void prefetchPictures();

    /// The version as the title draws it: "V" made "v", spaces dropped, "." made "c" (the frame of a dot).
    static std::string versionFrameText(const std::string& version);

    void onDelayedInit(float dt);
    /// Begins the sign-in.
    void tryStartGame();

private:
    // Start-up.
    void initGlobalData();
    void initMainTitleControls();
    void addVersion();

    // Sign-in.
    void onNicknameSet(LayerPopup* popup);
    void sendBeginGameRequest();
    void runMigration();
    void onBeginGameSuccess(ProtocolBase* command);

    // After the sign-in.
    void checkEventDownload(engine::Ref* object);
    void onBannerDownloaded(QXHttpRequest* request);
    void onEventPopupClosed(LayerPopup* popup);
    void showRewardPopup();
    void onRewardPopupClosed(LayerPopup* popup);
    void dropUnplayableSave();
    void startGame();
    void onSavedGamePopupResult(LayerPopup* popup);
    engine::Scene* resumedPlayScene();

    engine::WeakRef<engine::Sprite> m_glow;
    std::unique_ptr<MigrationData> m_migration;
    int m_eventIndex = 0;
};
