#pragma once

#include <string>

/// An event of the begin-game reply: its banner picture and the address it links to.
struct ServerEvent
{
    int eventUid = 0;
    int type = 0;
    std::string bannerUrl;
    std::string linkUrl;

    int getEventUid() const { return eventUid; }
    int getType() const { return type; }
    const std::string& getBannerUrl() const { return bannerUrl; }
    const std::string& getLinkUrl() const { return linkUrl; }
};
