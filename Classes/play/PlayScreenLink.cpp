/*
 * Keeps one pointer to the live play screen; a screen that is no longer live cannot clear its
 * successor.
 */
#include "Classes/play/PlayScreenLink.h"

namespace {
PlayScreenLink* g_liveScreen = nullptr;
}

PlayScreenLink* PlayScreenLink::live()
{
    return g_liveScreen;
}

void PlayScreenLink::setLive(PlayScreenLink* screen)
{
    g_liveScreen = screen;
}

void PlayScreenLink::clearLive(PlayScreenLink* screen)
{
    if (g_liveScreen == screen)
        g_liveScreen = nullptr;
}
