#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/services/Ping.hpp"

namespace gb {

/// The connectivity probe: sends one echo to the probe address and tells its caller whether the
/// answer came back within `timeOut` and under kReplyLimitMs. The wait happens off the main
/// thread; the probe polls it every frame and calls back on the main thread.
class CheckInternetPing_GP final : public Behaviour {
public:
    /// true: the network answered in time; the probe that measured.
    using Callback = std::function<void(bool, CheckInternetPing_GP*)>;

    /// The registered probe: the first one created, kept across scene loads.
    static Ref<CheckInternetPing_GP> instance;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Checks the probe address (remote setting "PingAddress"). While a check started here is
    /// running, a second request is dropped and its callback never runs.
    void CheckInternetConnection(Callback action);
    /// The same measurement against `ip`, without the busy guard.
    void CheckPing(const std::string& ip, Callback action);

    static constexpr int kReplyLimitMs = 120;
    static constexpr const char* kDefaultAddress = "8.8.8.8";

    float timeOut = 1.0f;   ///< seconds, longest wait for the answer
    float tempTime = 0.0f;  ///< seconds waited so far in the running check
    bool busy = false;      ///< a check started by CheckInternetConnection is running

private:
    void StartPing(const std::string& ip, Callback action);
    void PingFinished();

    std::unique_ptr<Ping> ping;
    Callback pending;
};

}  // namespace gb
