#include "game/monetisation/CheckInternetPing_GP.hpp"

#include "engine/core/Reflection.hpp"
#include "engine/core/StaticState.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Debug.hpp"
#include "engine/services/RemoteSettings.hpp"
#include "game/monetisation/NetworkPolicy.hpp"

namespace gb {
namespace {

/// The answer of a probe that sends nothing: known at once, read on the next frame.
class HeldPing final : public Ping {
public:
    explicit HeldPing(bool reachable) : ms(reachable ? 0 : -1) {}
    bool IsDone() const override { return true; }
    int Time() const override { return ms; }

private:
    int ms;
};

}  // namespace

Ref<CheckInternetPing_GP> CheckInternetPing_GP::instance;
GB_STATIC_RESET([] { CheckInternetPing_GP::instance = nullptr; });

void CheckInternetPing_GP::Awake() {
    if (instance) return;  // a later copy is not registered
    instance = this;
    Engine::Current().DontDestroyOnLoad(GetGameObject());
}

void CheckInternetPing_GP::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void CheckInternetPing_GP::CheckInternetConnection(Callback action) {
    if (busy) return;
    busy = true;
    StartPing(RemoteSettings::GetString("PingAddress", kDefaultAddress), std::move(action));
}

void CheckInternetPing_GP::CheckPing(const std::string& ip, Callback action) { StartPing(ip, std::move(action)); }

void CheckInternetPing_GP::StartPing(const std::string& ip, Callback action) {
    if (NetworkPolicy::MaySend()) {
        ping = Ping::Start(ip);
    } else {
        const bool reachable = NetworkPolicy::HeldAnswer();
        Debug::Log(std::string("connectivity probe: nothing sent (") + NetworkPolicy::WhyHeld() + "), answering " +
                   (reachable ? "reachable" : "unreachable"));
        ping = std::make_unique<HeldPing>(reachable);
    }
    pending = std::move(action);
}

// Counted in real time: a probe asked for from the pause menu (time scale 0) must still time out.
void CheckInternetPing_GP::Update() {
    if (!ping) return;
    if (ping->IsDone() || tempTime >= timeOut) {
        PingFinished();
        return;
    }
    tempTime += Time::UnscaledDeltaTime();
}

void CheckInternetPing_GP::PingFinished() {
    const int ms = ping->Time();
    const bool result = tempTime < timeOut && ms >= 0 && ms < kReplyLimitMs;
    busy = false;
    tempTime = 0.0f;
    Callback action = std::move(pending);
    pending = nullptr;
    ping.reset();  // a wait still running finishes on its own thread
    if (action) action(result, this);
}

GB_REGISTER(CheckInternetPing_GP).Field(GB_MEMBER(timeOut)).Field(GB_MEMBER(tempTime)).Field(GB_MEMBER(busy));

}  // namespace gb
