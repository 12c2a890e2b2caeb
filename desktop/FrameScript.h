#pragma once

namespace desktop {

/// A scripted run of the program (the benchmark's player) in place of a person at the window. While one is set
/// the loop does not wait for the clock: every frame is a step of 1/60 s, drawn as soon as the last one is done.
class FrameScript
{
public:
    virtual ~FrameScript() = default;
    /// Before the frame is drawn: the input of this frame.
    virtual void beforeFrame() = 0;
    /// After the frame was drawn and shown: how long that took, in seconds.
    virtual void afterFrame(double workSeconds) = 0;
    /// True once the script is done; the program then ends.
    virtual bool finished() const = 0;
};

} // namespace desktop
