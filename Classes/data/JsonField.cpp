/*
 * Reads members of parsed JSON by name, checking the type before each conversion so that a bad
 * reply yields an absent value and not an exception. The typed readers share one lookup, and
 * address builds on text.
 */
#include "Classes/data/JsonField.h"

#include "engine/platform/FileUtils.h"

namespace {

const Json::Value* member(const Json::Value& object, const char* name)
{
    // JsonCpp's find raises an error on a value such as an array or a number, hence the isObject
    // test first.
    return object.isObject() ? object.find(name, name + std::char_traits<char>::length(name)) : nullptr;
}

} // namespace

std::optional<int> JsonField::wholeNumber(const Json::Value& object, const char* name)
{
    const Json::Value* v = member(object, name);
    // A number outside the int range, such as 3000000000, or with a fraction fails isInt, so asInt
    // cannot throw.
    if (!v || !v->isInt())
        return std::nullopt;
    return v->asInt();
}

std::optional<std::string> JsonField::text(const Json::Value& object, const char* name)
{
    const Json::Value* v = member(object, name);
    if (!v || !v->isString())
        return std::nullopt;
    return v->asString();
}

std::optional<std::string> JsonField::address(const Json::Value& object, const char* name)
{
    std::optional<std::string> value = text(object, name);
    if (value && engine::hasControlCharacter(*value))
        return std::nullopt;
    return value;
}

const Json::Value* JsonField::object(const Json::Value& object, const char* name)
{
    // The result points into the caller's document and is valid only as long as that is.
    const Json::Value* v = member(object, name);
    return v && v->isObject() ? v : nullptr;
}

const Json::Value* JsonField::array(const Json::Value& object, const char* name)
{
    const Json::Value* v = member(object, name);
    return v && v->isArray() ? v : nullptr;
}
