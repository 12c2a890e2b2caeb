#include "engine/base/RefString.h"

#include <cstdlib>

namespace engine {

RefString* RefString::create(std::string text)
{
    return engine::create<RefString>(std::move(text));
}

bool RefString::init(std::string text)
{
    m_text = std::move(text);
    return true;
}

int RefString::intValue() const
{
    return static_cast<int>(std::strtol(m_text.c_str(), nullptr, 10));
}

float RefString::floatValue() const
{
    return static_cast<float>(doubleValue());
}

double RefString::doubleValue() const
{
    return std::strtod(m_text.c_str(), nullptr);
}

bool RefString::boolValue() const
{
    if (m_text == "true" || m_text == "yes")
        return true;
    return doubleValue() != 0;
}

} // namespace engine
