#pragma once

#include "engine/base/Ref.h"

#include <string>

namespace engine {

/// A text as an engine object: what dictionaries and arrays hold, and what crosses from another thread through a
/// locked queue (made there, handed over, released here).
class RefString : public Ref
{
public:
    static RefString* create(std::string text);
    bool init(std::string text);

    const std::string& getString() const { return m_text; }
    void setString(std::string text) { m_text = std::move(text); }
    /// The leading number of the text, or 0 when it starts with none.
    int intValue() const;
    float floatValue() const;
    double doubleValue() const;
    /// "true", "yes" or a non-zero number.
    bool boolValue() const;

private:
    std::string m_text;
};

} // namespace engine
