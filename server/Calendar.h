#pragma once

#include <cstdint>
#include <string>

namespace tessarion::server {

/// The weeks and days by which rankings and daily rewards turn over, reckoned as the game reckons its own weekly
/// marks, so that a week's board empties when the player's marks reset.
namespace calendar {

/// Week number of a moment: (mktime(gmtime(t)) + 378000) / 604800, the game's own formula.
std::int64_t weekOf(std::int64_t seconds);
/// The first and last day of a week, short ("12/01"), as the rankings screen has room for.
std::string weekBeginDate(std::int64_t week);
std::string weekEndDate(std::int64_t week);
/// Local calendar day of a moment as yyyymmdd; a new value starts a new login day.
std::int64_t dayOf(std::int64_t seconds);

} // namespace calendar
} // namespace tessarion::server
