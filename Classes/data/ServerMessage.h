#pragma once

#include <string>

/// A message of the begin-game reply.
struct ServerMessage
{
    int messageUid = 0;
    int type = 0;
    std::string message;

    int getMessageUid() const { return messageUid; }
    int getType() const { return type; }
    const std::string& getMessage() const { return message; }
};
