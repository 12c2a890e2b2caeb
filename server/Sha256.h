#pragma once

#include <string>
#include <string_view>

namespace tessarion::server {

/// SHA-256 of a text, written as 64 lower-case hexadecimal digits. Secrets are kept only in this form.
std::string sha256Hex(std::string_view text);

} // namespace tessarion::server
