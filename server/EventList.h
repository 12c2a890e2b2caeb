#pragma once

#include <string>
#include <vector>

namespace tessarion::server {

/// One event notice: its banner is a picture file of the events folder, served at /banners/<file>.
struct EventNotice
{
    int id = 0;
    int type = 0;
    std::string bannerFile;
    std::string link; // empty: no link button
};

/// The events of an events folder (events.tsv beside the banner pictures). No folder, no events.
class EventList
{
public:
    EventList() = default;
    /// Reads `folder`/events.tsv; throws TableError at the first fault.
    static EventList load(const std::string& folder);

    const std::vector<EventNotice>& notices() const { return m_notices; }
    /// The full path of a listed banner, or empty when `file` is not one of them.
    std::string bannerPath(const std::string& file) const;

private:
    std::string m_folder;
    std::vector<EventNotice> m_notices;
};

} // namespace tessarion::server
