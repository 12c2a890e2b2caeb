#include "server/Calendar.h"

#include <ctime>

namespace tessarion::server::calendar {
namespace {

constexpr std::int64_t kWeekSeconds = 604800;
constexpr std::int64_t kWeekShift = 378000;

std::string shortDate(std::int64_t seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[8];
    std::strftime(text, sizeof text, "%m/%d", &local);
    return text;
}

} // namespace

std::int64_t weekOf(std::int64_t seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    const auto shifted = static_cast<std::int64_t>(std::mktime(&utc)) + kWeekShift;
    return shifted >= 0 ? shifted / kWeekSeconds : (shifted - kWeekSeconds + 1) / kWeekSeconds;
}

// The game's formula reads UTC fields as local time, so the start of a week in its scale, shown as local time,
// is the UTC date on which the week turned.
std::string weekBeginDate(std::int64_t week)
{
    return shortDate(week * kWeekSeconds - kWeekShift);
}

std::string weekEndDate(std::int64_t week)
{
    return shortDate((week + 1) * kWeekSeconds - kWeekShift - 1);
}

std::int64_t dayOf(std::int64_t seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    return (local.tm_year + 1900) * 10000LL + (local.tm_mon + 1) * 100 + local.tm_mday;
}

} // namespace tessarion::server::calendar
