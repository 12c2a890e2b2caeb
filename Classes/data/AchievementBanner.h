#pragma once

#include "Classes/data/NewAchievementManager.h"
#include "engine/base/Ref.h"

#include <string>

namespace engine {
class Node;
}

/// The banner of a completed achievement: a dark plate that slides down from the top edge of the running scene,
/// stays two seconds and slides back. A banner cut off by a scene change is shown again on the next scene, and
/// a text that arrives with no scene running waits for one.
class AchievementBanner : public engine::Ref, public NewAchievementManager::Presenter
{
public:
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kStaySeconds = 2.0f;
    static constexpr int kZOrder = 999999;

    static AchievementBanner* shared();

    void present(const std::string& text) override;

private:
    AchievementBanner() = default;
    /// Builds the plate with its text; null when the picture is missing.
    static engine::Node* makePlate(const std::string& text);
    void finish();
    /// Runs every frame while a banner is up or a text waits.
    void watch(float dt);
    void startWatching();

    engine::RefPtr<engine::Node> m_plate;
};
