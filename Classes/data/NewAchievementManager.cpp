/*
 * Passes achievement texts to the presenter one at a time, with m_showing as the gate. It closes
 * when a text is presented and opens when the presenter reports the end, which also pulls the next
 * text; without that report the rest keep waiting.
 */
#include "Classes/data/NewAchievementManager.h"

#include "Classes/data/AchievementBanner.h"

#include <utility>

NewAchievementManager* NewAchievementManager::sharedInstance()
{
    static NewAchievementManager* manager = [] {
        auto* made = new NewAchievementManager();
        made->m_presenter = AchievementBanner::shared();
        return made;
    }();
    return manager;
}

void NewAchievementManager::addNewAchievement(const std::string& text)
{
    m_queue.push_back(text);
    if (!m_showing)
        showNextAchievement();
}

void NewAchievementManager::showNextAchievement()
{
    if (m_showing || m_queue.empty() || !m_presenter)
        return;
    m_text = std::move(m_queue.front());
    m_queue.pop_front();
    // Set before present, so a presenter that reports the end from inside that call finds the
    // state complete.
    m_showing = true;
    m_presenter->present(m_text);
}

void NewAchievementManager::onShowCompleted()
{
    m_showing = false;
    m_text.clear();
    showNextAchievement();
}

void NewAchievementManager::requeueShowing()
{
    if (!m_showing)
        return;
    m_queue.push_front(std::move(m_text));
    m_text.clear();
    m_showing = false;
}

NewAchievementManager::Presenter* NewAchievementManager::setPresenter(Presenter* presenter)
{
    Presenter* previous = std::exchange(m_presenter, presenter);
    showNextAchievement();
    return previous;
}
