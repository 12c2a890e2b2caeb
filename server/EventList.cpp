/*
 * Reads the event table of a folder into notices and finds the banner pictures they name. load()
 * checks each row's file name, picture and link before keeping it, and bannerPath() later answers
 * from that list alone, so a picture lying in the folder without a row is not found.
 */
#include "server/EventList.h"

#include "server/StageTables.h"
#include "server/TsvFile.h"

#include <filesystem>

namespace tessarion::server {
namespace {

bool isPlainFileName(const std::string& name)
{
    // With no slash in the allowed set and no leading dot, a name such as "../a.png" is refused
    // and the path stays inside the folder.
    if (name.empty() || name.size() > 100 || name[0] == '.')
        return false;
    for (char c : name)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '_' ||
              c == '-'))
            return false;
    return true;
}

bool isWebLink(const std::string& link)
{
    if (link.rfind("http://", 0) != 0 && link.rfind("https://", 0) != 0)
        return false;
    for (char c : link)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '\\' || static_cast<unsigned char>(c) >= 0x7F)
            return false;
    return link.size() <= 500;
}

} // namespace

EventList EventList::load(const std::string& folder)
{
    EventList list;
    list.m_folder = folder;
    TsvFile file(folder + "/events.tsv", {"id", "type", "banner", "link"});
    for (const auto& row : file.rows()) {
        EventNotice notice;
        // Cell indexes follow the column order given to TsvFile above.
        notice.id = file.number(row, 0, 1, 999999);
        notice.type = file.number(row, 1, 0, 99);
        notice.bannerFile = row.cells[2];
        if (!isPlainFileName(notice.bannerFile))
            file.fail(row.line, "the banner is a file name of letters, digits, '.', '_' and '-'");
        if (!std::filesystem::is_regular_file(folder + "/" + notice.bannerFile))
            file.fail(row.line, "no banner file \"" + notice.bannerFile + "\" in the events folder");
        if (row.cells[3] != "-") {
            if (!isWebLink(row.cells[3]))
                file.fail(row.line, "the link is an http:// or https:// address, or - for none");
            notice.link = row.cells[3];
        }
        list.m_notices.push_back(std::move(notice));
    }
    return list;
}

std::string EventList::bannerPath(const std::string& file) const
{
    for (const auto& notice : m_notices)
        if (notice.bannerFile == file)
            return m_folder + "/" + file;
    return {};
}

} // namespace tessarion::server
