#pragma once

namespace gb {

/// Whether anything may leave the machine. Nothing is sent, and no play log is written, until
/// the player has accepted the privacy notice (stored "Privacy" = 1); a run started with
/// `--offline`, and the remote setting "InternetReachable" false, send nothing at all. An
/// automation session answers the connectivity probe from the remote settings on the next frame,
/// so the same commands give the same answers on every run.
class NetworkPolicy {
public:
    /// How the connectivity probe gets its answer.
    enum class Probe {
        Live,      ///< a real echo to the probe address (once the player has agreed)
        Scripted,  ///< no echo: the answer is the remote setting "InternetReachable", next frame
        Off,       ///< no echo: the network never answers
    };

    /// The player has accepted the privacy notice.
    static bool ConsentGiven();
    /// A real echo may be sent now: consent given, the probe is Live and the remote settings
    /// say the device is online.
    static bool MaySend();
    /// The answer a probe that sends nothing gives: true only when scripted, consent given and
    /// the remote settings say the device is online.
    static bool HeldAnswer();

    /// Why MaySend is false, for the log ("privacy notice not accepted", ...).
    static const char* WhyHeld();

    static Probe GetProbe();
    /// Set once per run by the command line (tests reset it to Live).
    static void SetProbe(Probe probe);
};

}  // namespace gb
