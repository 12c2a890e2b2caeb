/*
 * Slides one text at a time down over the running scene and tells the achievement manager when it
 * is done. A call of present adds a plate whose action sequence ends in finish. The per-frame
 * watch, started by present, notices a plate that no longer runs, gives its text back and asks for
 * the next one once a scene runs. It unschedules itself when nothing is shown and nothing waits.
 */
#include "Classes/data/AchievementBanner.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/ScaleRotateActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/director/Scheduler.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Scene.h"

namespace {

constexpr const char* kPlatePicture = "gk-notification@2x.png";
constexpr const char* kFont = "godo-b.ttf";
constexpr float kFontSize = 16;
constexpr float kTextWidth = 280;
constexpr float kSmallestFontSize = 8;
const engine::Size kPlateSize(300, 50);
const engine::Vec2 kHidden(160, 568); // just above the top edge of the 568-point screen
const engine::Vec2 kShown(160, 518);

NewAchievementManager& manager()
{
    return *NewAchievementManager::sharedInstance();
}

engine::Scene* runningScene()
{
    // A scene that is set but not running counts as none; watch would take a plate on it for one
    // cut off.
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    return scene && scene->isRunning() ? scene : nullptr;
}

} // namespace

AchievementBanner* AchievementBanner::shared()
{
    static AchievementBanner* banner = new AchievementBanner();
    return banner;
}

engine::Node* AchievementBanner::makePlate(const std::string& text)
{
    engine::Scale9Sprite* plate =
        engine::Scale9Sprite::create(kPlatePicture, engine::Rect(0, 0, 15.5f, 50), engine::Rect(6, 6, 3.5f, 34));
    if (!plate)
        return nullptr;
    plate->setContentSize(kPlateSize);
    // The position is the middle of the plate's bottom edge: at y 568 it lies wholly above the
    // screen, at 518 its 50 points end exactly at the top edge.
    plate->setAnchorPoint({0.5f, 0});
    plate->setPosition(kHidden);
    if (engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, kFontSize)) {
        engine::shrinkToWidth(*label, kTextWidth, kSmallestFontSize);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(kPlateSize.width / 2, kPlateSize.height / 2);
        plate->addChild(label);
    }
    return plate;
}

void AchievementBanner::present(const std::string& text)
{
    // Comes before the scene check, so that a text put back for want of a scene is tried again by
    // watch.
    startWatching();
    engine::Scene* scene = runningScene();
    if (!scene) {
        manager().requeueShowing();
        return;
    }
    engine::Node* plate = makePlate(text);
    if (!plate) {
        // Without a plate no sequence will ever call finish, so the end is reported here.
        manager().onShowCompleted();
        return;
    }
    // This reference keeps the plate alive after its scene is gone, so that watch can still ask
    // whether it runs.
    m_plate = engine::RefPtr<engine::Node>(plate);
    scene->addChild(plate, kZOrder);
    plate->runAction(engine::Sequence::create(
        engine::MoveTo::create(kSlideSeconds, kShown), engine::DelayTime::create(kStaySeconds),
        engine::MoveTo::create(kSlideSeconds, kHidden), engine::CallFunc::create(this, &AchievementBanner::finish)));
}

void AchievementBanner::finish()
{
    if (m_plate)
        m_plate->removeFromParent();
    // Cleared before the manager hears of the end, so that a new plate set during that call would
    // not be wiped afterwards.
    m_plate = nullptr;
    manager().onShowCompleted();
}

void AchievementBanner::startWatching()
{
    engine::Director::instance().getScheduler().schedule(this, &AchievementBanner::watch, 0.0f);
}

void AchievementBanner::watch(float)
{
    // The scene the banner was on has gone: its actions went with it, so the text goes back to the queue.
    if (m_plate && !m_plate->isRunning()) {
        m_plate->removeFromParent();
        m_plate = nullptr;
        manager().requeueShowing();
    }
    if (!manager().isShowing() && !manager().waiting().empty() && runningScene())
        manager().showNextAchievement();
    if (!manager().isShowing() && manager().waiting().empty())
        engine::Director::instance().getScheduler().unschedule(this, &AchievementBanner::watch);
}
