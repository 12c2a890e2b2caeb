#pragma once

#include <string>

/// Opens web links with the desktop's opener, started with an argument vector and no shell.
namespace browser {

/// True for an http or https address with no spaces or control characters: the only kind a link may open.
bool isOpenableUrl(const std::string& url);

/// Starts `program url` detached (found on PATH); false when the address is refused or the start failed.
bool open(const std::string& program, const std::string& url);

} // namespace browser
