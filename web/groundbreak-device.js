// What the page asks of the device on the player's gestures, as browsers allow it only then:
// fullscreen and the landscape lock on the first tap (quietly nothing where refused), the sound
// started (and restarted after the browser suspends it), and the orientation sensor's
// permission where the browser wants one and tilt is the steering scheme.
'use strict';

(function () {
    let fullscreenAsked = false;
    let tiltAsked = false;

    // The game's own answers to a question about its state, or null before it runs.
    function ask(query) {
        if (typeof Module === 'undefined' || !Module.calledRun || typeof Module.ccall !== 'function') return null;
        try {
            return JSON.parse(Module.ccall('gb_web_query', 'string', ['string'], [JSON.stringify(query)]));
        } catch (e) {
            return null;
        }
    }

    function askFullscreen() {
        if (fullscreenAsked) return;
        fullscreenAsked = true;
        const root = document.documentElement;
        if (!matchMedia('(pointer: coarse)').matches || !root.requestFullscreen || document.fullscreenElement) return;
        root.requestFullscreen({ navigationUI: 'hide' }).then(() => {
            if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
            return null;
        }).catch(() => {});
    }

    function resumeSound() {
        for (const context of [Module.gbAudio && Module.gbAudio.context, Module.SDL2 && Module.SDL2.audioContext]) {
            if (context && context.state === 'suspended') context.resume().catch(() => {});
        }
    }

    function askTilt() {
        if (tiltAsked || typeof DeviceOrientationEvent === 'undefined' ||
            typeof DeviceOrientationEvent.requestPermission !== 'function') return;
        const state = ask({ cmd: 'input' });
        if (!state || !state.tiltScheme) return;
        tiltAsked = true;
        DeviceOrientationEvent.requestPermission().catch(() => {});
    }

    // A touch counts as the player's gesture when it ends, a mouse button when it goes down.
    function gesture(e) {
        if (e.type === 'pointerdown' && e.pointerType !== 'mouse') return;
        if (typeof Module === 'undefined') return;
        resumeSound();
        askFullscreen();
        askTilt();
    }
    for (const type of ['pointerdown', 'pointerup', 'touchend', 'keydown']) window.addEventListener(type, gesture, true);
})();
