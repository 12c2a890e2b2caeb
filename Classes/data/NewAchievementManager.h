#pragma once

#include <deque>
#include <string>

/// Shows the banners of completed achievements one at a time, in the order they were completed.
///
/// A text that arrives while a banner is up waits in the queue. The banner itself is drawn by a presenter, the
/// engine banner unless another is set, which calls `onShowCompleted` when the banner ends.
class NewAchievementManager
{
public:
    /// Draws one banner and reports its end through `onShowCompleted`.
    class Presenter
    {
    public:
        virtual ~Presenter() = default;
        virtual void present(const std::string& text) = 0;
    };

    static NewAchievementManager* sharedInstance();

    void addNewAchievement(const std::string& text);
    /// Takes the first waiting text onto the banner; nothing while one is up or when none waits.
    void showNextAchievement();
    /// The banner has ended: clears the showing text and shows the next one.
    void onShowCompleted();
    /// Puts the showing text back at the head of the queue, for a banner that was cut off before its end.
    void requeueShowing();

    bool isShowing() const { return m_showing; }
    const std::deque<std::string>& waiting() const { return m_queue; }

    /// Sets who draws the banners; returns the previous one. With none, texts wait.
    Presenter* setPresenter(Presenter* presenter);

private:
    std::deque<std::string> m_queue;
    std::string m_text;
    bool m_showing = false;
    Presenter* m_presenter = nullptr;
};
