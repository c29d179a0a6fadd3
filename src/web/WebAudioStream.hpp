#pragma once

namespace gb {

/// Sound in the browser through an AudioWorklet: the game mixes on its own thread once a frame
/// and hands the samples over; the worklet plays them on the browser's audio thread, and plays
/// silence when they run out. The page resumes the audio context on the player's first touch
/// (`Module.gbAudio.context`), as browsers start sound only from a gesture.
class WebAudioStream {
public:
    /// Seconds of sound kept queued ahead of the audio thread: more than one slow frame, so a
    /// frame at 10 fps does not run it dry, and little enough that a click is heard at once.
    static constexpr float kLeadSeconds = 0.12f;

    /// Opens a stream of interleaved stereo at `sampleRate`; false where the browser has no
    /// AudioWorklet (or refuses the rate), and the caller uses its other path.
    static bool Open(int sampleRate);
    /// Stereo frames to mix now to keep kLeadSeconds queued; 0 while the context is suspended
    /// (before the first touch) or the worklet is still loading.
    static int Wanted();
    /// Queues `frames` interleaved stereo frames.
    static void Push(const float* samples, int frames);
    static void Close();
};

}  // namespace gb
