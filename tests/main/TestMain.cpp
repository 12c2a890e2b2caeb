// The main of every test program: no display and no sound card are needed, so SDL is pointed at its offscreen
// video and dummy audio drivers before anything starts. A test may still choose others in its environment.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
