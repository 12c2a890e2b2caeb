/*
 * Remembers the application constructed last, and forgets it only when that same object is
 * destroyed.
 */
#include "engine/platform/Application.h"

namespace engine {
namespace {

Application* g_application = nullptr;

} // namespace

Application::Application()
{
    g_application = this;
}

Application::~Application()
{
    if (g_application == this)
        g_application = nullptr;
}

} // namespace engine
