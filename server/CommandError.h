#pragma once

#include <stdexcept>
#include <string>

namespace tessarion::server {

/// The codes a reply's "errorCode" can carry. 96 and 98 mean what the game expects of them: fetch the tables
/// again, and offer a retry. The others are shown to the player as a notice with the plain message.
enum class ErrorCode : int
{
    Ok = 0,
    OldDataVersion = 96,
    Busy = 98,
    UnknownCommand = 101,
    MissingValue = 102,
    BadNumber = 103,
    TooLarge = 104,
    BadNickname = 105,
    BadSecret = 106,
    UnknownProduct = 107,
    OrderConflict = 108,
    BadValue = 109,
};

/// A command that cannot be carried out; nothing it would have changed is kept.
class CommandError : public std::runtime_error
{
public:
    CommandError(ErrorCode code, const std::string& message) : std::runtime_error(message), m_code(code) {}
    ErrorCode code() const { return m_code; }

private:
    ErrorCode m_code;
};

} // namespace tessarion::server
