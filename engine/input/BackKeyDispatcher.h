#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// Something that may take the platform's back key (a layer with the key turned on).
class BackKeyDelegate
{
public:
    virtual ~BackKeyDelegate();
    virtual void onBackKey() = 0;
    /// When it entered the scene: later entries take the key first (a child enters after its parent).
    virtual std::uint64_t backKeyEntryOrder() const = 0;
};

/// Gives the back key to one delegate: of those registered, the one that entered the scene last. When it leaves,
/// the one before has the key again. Nothing is delivered while the Director holds input back.
class BackKeyDispatcher
{
public:
    static BackKeyDispatcher& instance();

    void addDelegate(BackKeyDelegate* delegate);
    void removeDelegate(BackKeyDelegate* delegate);
    bool hasDelegate(const BackKeyDelegate* delegate) const;
    /// The delegate that would get the key now, or null.
    BackKeyDelegate* current() const;

    /// The host's back key (Escape on the desktop); true when some delegate took it.
    bool dispatchBackKey();

    /// A fresh number for an entry into the scene.
    static std::uint64_t nextEntryOrder();

private:
    BackKeyDispatcher() = default;
    std::vector<BackKeyDelegate*> m_delegates;
};

} // namespace engine
