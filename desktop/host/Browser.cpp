#include "desktop/host/Browser.h"

#include <cerrno>
#include <strings.h>
#include <sys/wait.h>
#include <unistd.h>

namespace browser {

namespace {
constexpr size_t kMaxUrl = 4096;
}

bool isOpenableUrl(const std::string& url)
{
    if (url.size() > kMaxUrl)
        return false;
    const bool web = strncasecmp(url.c_str(), "http://", 7) == 0 || strncasecmp(url.c_str(), "https://", 8) == 0;
    if (!web)
        return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F)
            return false;
    return url.size() > (url[4] == ':' ? 7u : 8u);
}

bool open(const std::string& program, const std::string& url)
{
    if (!isOpenableUrl(url))
        return false;
    // The argument vector is built before the fork: between fork and exec only async-signal-safe calls are made.
    const char* argv[] = {program.c_str(), url.c_str(), nullptr};
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // The grandchild runs the opener; the child ends at once, so no zombie is left and nothing waits for it.
        if (fork() == 0) {
            setsid();
            execvp(argv[0], const_cast<char* const*>(argv));
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace browser
