#pragma once

#include <json/value.h>

#include <optional>
#include <string>

/// Typed reads of reply members that never throw: a member that is missing or of another JSON type is absent.
class JsonField
{
public:
    static std::optional<int> wholeNumber(const Json::Value& object, const char* name);
    static std::optional<std::string> text(const Json::Value& object, const char* name);
    /// A text that is to be used as an address or a file name: absent when it holds a control character.
    static std::optional<std::string> address(const Json::Value& object, const char* name);
    /// The member when it is an object, else null.
    static const Json::Value* object(const Json::Value& object, const char* name);
    /// The member when it is an array, else null.
    static const Json::Value* array(const Json::Value& object, const char* name);
};
