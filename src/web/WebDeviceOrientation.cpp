// The device's orientation sensor as the tilt of the tilt steering scheme. The browser reports
// it only where the player allowed it (the page asks on a tap while tilt is the scheme, where
// the browser wants a permission); a desktop browser without a sensor reports nothing, or
// empty readings, and the tilt stays the mouse's.

#include <emscripten.h>

#include "engine/core/Input.hpp"
#include "engine/vehicle/TiltSteering.hpp"

extern "C" EMSCRIPTEN_KEEPALIVE void gb_web_orientation(double beta, double gamma, double screenAngle) {
    gb::Input::SetTiltAxis(gb::TiltSteering::FromOrientation(float(beta), float(gamma), float(screenAngle)));
}

namespace gb {
namespace {

EM_JS(void, ListenToOrientation, (), {
    window.addEventListener('deviceorientation', (e) => {
        if (typeof e.beta !== 'number' || typeof e.gamma !== 'number') return;
        const angle = screen.orientation && typeof screen.orientation.angle === 'number'
            ? screen.orientation.angle : (typeof window.orientation === 'number' ? window.orientation : 0);
        _gb_web_orientation(e.beta, e.gamma, angle);
    });
});

const bool kListening = [] {
    ListenToOrientation();
    return true;
}();

}  // namespace
}  // namespace gb
