// Touch first, in headless chromium on a phone-shaped landscape screen: fingers reach level 1
// through the consent, the main menu, the level screen and the garage (turning its turntable
// with a drag); in the level several fingers hold controls at once, tilt steers, and the first
// tap started the sound. Every place is asked of the game (the page's gb_web_query), never
// hard-coded. Usage: node touch-test.js BUILD_WEB_DIR
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./page-server');

const root = path.resolve(process.argv[2] || path.join(__dirname, '../../build/web'));
const phone = { width: 844, height: 390, deviceScaleFactor: Number(process.env.WEB_TEST_DPR || 2), isMobile: true, hasTouch: true, isLandscape: true };
const outDir = process.env.WEB_TEST_OUT || path.join(root, '..', 'web-test');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));


let passed = 0, failed = 0;
const began = Date.now();
function check(name, ok, detail) {
    if (ok) passed += 1; else failed += 1;
    const at = process.env.WEB_TEST_VERBOSE ? ` [${((Date.now() - began) / 1000).toFixed(1)} s]` : '';
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}${at}`);
    return ok;
}

async function waitFor(fn, seconds) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
        const v = await fn();
        if (v || Date.now() > end) return v;
        await sleep(100);
    }
}

// The page's fingers: a start or a move lists every finger down, as a touch screen reports them.
class Fingers {
    constructor(page, cdp) {
        this.page = page;
        this.cdp = cdp;
        this.down = new Map();
    }
    points() { return [...this.down].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1 })); }
    async put(id, p) {
        this.down.set(id, p);
        await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
    }
    async move(id, p) {
        this.down.set(id, p);
        await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this.points() });
    }
    // A touch end lifts the fingers it lists.
    async lift(id) {
        const p = this.down.get(id);
        if (!p) return;
        this.down.delete(id);
        await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [{ id, x: p.x, y: p.y }] });
    }
    // A drag in `steps` moves of one finger, a display frame or so apart.
    async drag(id, from, to, steps = 8) {
        await this.put(id, from);
        for (let i = 1; i <= steps; i++) {
            await sleep(40);
            await this.move(id, { x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps });
        }
    }
    async tap(p) {
        await this.put(99, p);
        await sleep(60);
        await this.lift(99);
    }
}

async function main() {
    const server = await serve(root);
    const origin = `http://127.0.0.1:${server.address().port}`;
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'groundbreak-chromium-'));
    const flags = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
        '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--autoplay-policy=user-gesture-required',
        `--user-data-dir=${profile}`];
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: flags });
    fs.mkdirSync(outDir, { recursive: true });
    try {
        const page = await browser.newPage();
        await page.setViewport(phone);
        const log = [];
        page.on('console', (m) => log.push(m.text()));
        page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
        await page.setRequestInterception(true);
        page.on('request', (r) => (r.url().startsWith(origin + '/') || /^(data|blob):/.test(r.url()) ? r.continue() : r.abort()));
        // A browser that asks the player before it reports the device's orientation (as phones'
        // browsers may): the page must ask on a tap while tilt is the scheme, and not before.
        await page.evaluateOnNewDocument(() => {
            window.orientationAsked = 0;
            DeviceOrientationEvent.requestPermission = () => { window.orientationAsked += 1; return Promise.resolve('granted'); };
        });
        await page.goto(`${origin}/`, { waitUntil: 'load' });
        const cdp = await page.createCDPSession();
        const fingers = new Fingers(page, cdp);
        const shot = (name) => page.screenshot({ path: path.join(outDir, name) });

        const ask = (query) => page.evaluate((q) => {
            if (!window.Module || !Module.calledRun) return null;
            return JSON.parse(Module.ccall('gb_web_query', 'string', ['string'], [JSON.stringify(q)]));
        }, query);
        // The centre of an element in the page's pixels, once it is shown; null if it never is.
        const centre = async (objectPath, seconds = 20) => {
            const r = await waitFor(async () => {
                const a = await ask({ cmd: 'rect', path: objectPath });
                return a && a.ok && a.active && a.onScreen && !a.coveredBy ? a : null;
            }, seconds);
            if (!r) {
                if (process.env.WEB_TEST_VERBOSE) console.log(objectPath, JSON.stringify(await ask({ cmd: 'rect', path: objectPath })));
                return null;
            }
            const scale = phone.width / r.width;
            return { x: (r.rect[0] + r.rect[2] / 2) * scale, y: (r.rect[1] + r.rect[3] / 2) * scale, w: r.rect[2] * scale, h: r.rect[3] * scale };
        };
        const tapOn = async (objectPath, seconds) => {
            const c = await centre(objectPath, seconds);
            if (c) await fingers.tap(c);
            return c;
        };
        const input = () => ask({ cmd: 'input' });
        const until = (fn, seconds = 5) => waitFor(async () => { const s = await input(); return s && fn(s) ? s : null; }, seconds);
        const yaw = async (objectPath) => { const r = await ask({ cmd: 'read', path: objectPath }); return r && r.exists ? r.rotation[1] : null; };

        // Consent, main menu, level screen, garage, level 1.
        await waitFor(() => ask({ cmd: 'find', name: 'PrivacyDialog' }).then((a) => a && a.ok), 30);
        const steps = [];
        steps.push(['consent ACCEPT', await tapOn('/Canvas/PrivacyDialog/Panel/Accept', 30)]);
        const audio = await waitFor(() => page.evaluate(() => window.Module && Module.gbAudio && Module.gbAudio.context.state === 'running' &&
            Module.gbAudio.pushed > 0 && { state: Module.gbAudio.context.state, pushed: Module.gbAudio.pushed }), 5);
        check('the first tap starts the sound through the AudioWorklet', audio,
            audio ? `${audio.state}, ${audio.pushed} frames queued` : await page.evaluate(() => window.Module && Module.gbAudio ? Module.gbAudio.context.state : 'no worklet stream'));
        // The day's prize is waiting on a first run: a player claims it and closes the panel.
        steps.push(['daily prize CLAIM', await tapOn('/Canvas/DailyPanel/Panel/Claim', 10)]);
        steps.push(['daily prize CLOSE', await tapOn('/Canvas/DailyPanel/Panel/Close', 5)]);
        await sleep(500);
        await shot('touch-menu.png');
        steps.push(['main menu PLAY', await tapOn('/Canvas/Buttons/Play')]);
        if (process.env.WEB_TEST_VERBOSE) { await sleep(4000); await shot('touch-after-play.png'); console.log(log.join('\n')); }
        steps.push(['level 1', await tapOn('/Canvas/LevelPanel/Strip/Content/1')]);
        steps.push(['NEXT', await tapOn('/Canvas/LevelPanel/Footer/Next')]);
        if (process.env.WEB_TEST_VERBOSE) console.log(JSON.stringify(steps), await page.evaluate(() => new Promise((done) => {
            let n = 0;
            const t0 = performance.now();
            const tick = () => (++n === 20 ? done(`${(20000 / (performance.now() - t0)).toFixed(1)} fps`) : requestAnimationFrame(tick));
            requestAnimationFrame(tick);
        })));
        const area = await centre('/Canvas/Garage_UI/TurnArea');
        const before = await yaw('/SelectionVehicles/Turntable');
        if (area) await fingers.drag(1, { x: area.x - 60, y: area.y }, { x: area.x + 60, y: area.y });
        const held = await yaw('/SelectionVehicles/Turntable');
        await fingers.lift(1);
        await shot('touch-garage.png');
        const turned = before === null || held === null ? null : ((held - before + 540) % 360) - 180;
        check('a drag across the garage turns the turntable the finger\'s way', turned !== null && turned < -30,
            turned === null ? 'no turntable' : `${turned.toFixed(0)} degrees`);
        steps.push(['garage PLAY', await tapOn('/Canvas/Garage_UI/BottomBar/PlayRegular')]);
        steps.push(['objective GOT IT', await tapOn('/Canvas/ObjectivePanel/GotIt', 60)]);
        steps.push(['START', await tapOn('/Canvas/HUD/StartButton')]);
        const missed = steps.filter(([, at]) => !at).map(([name]) => name);
        const running = await waitFor(async () => {
            const a = await ask({ cmd: 'read', path: '/Canvas/HUD/StartButton' });
            return a && a.exists && !a.active;
        }, 10);
        await sleep(1000);
        await shot('touch-level01.png');
        const time = await ask({ cmd: 'read', path: '/Canvas/HUD/TimePanel/TimeText' });
        check('touches reach level 1 through the menus and the garage', missed.length === 0 && running && time && time.active,
            missed.length ? 'not shown: ' + missed.join(', ') : `time ${time && time.text}`);

        // GAS held by one finger while another moves a slider; lifting the slider's finger
        // leaves GAS held.
        const gas = await centre('/Canvas/Controls/CarControls/Throttle', 5);
        const found = await ask({ cmd: 'find', type: 'Slider' });
        const sliderPath = found && found.ok ? found.paths.find((p) => p.startsWith('/Canvas/Controls/')) : null;
        const slider = sliderPath ? await centre(sliderPath, 5) : null;
        if (gas && slider) {
            const value = async () => (await ask({ cmd: 'read', path: sliderPath })).value;
            await fingers.put(1, gas);
            const gasDown = await until((s) => s.throttle);
            const start = await value();
            const along = slider.w >= slider.h ? { x: slider.w * 0.4, y: 0 } : { x: 0, y: -slider.h * 0.4 };
            await fingers.drag(2, slider, { x: slider.x + along.x, y: slider.y + along.y });
            await sleep(200);
            const moved = await value();
            const both = await input();
            await fingers.lift(2);
            await sleep(200);
            const afterLift = await input();
            await fingers.lift(1);
            const released = await until((s) => !s.throttle);
            check('one finger holds GAS while a second moves a slider', gasDown && both.throttle && moved !== start,
                `${sliderPath} ${start} -> ${moved}, GAS ${both.throttle}`);
            check('lifting the slider\'s finger leaves GAS held, lifting GAS releases it', afterLift.throttle && released);
        } else {
            check('one finger holds GAS while a second moves a slider', false, `GAS ${JSON.stringify(gas)}, slider ${sliderPath}`);
        }

        // The steering scheme is chosen by touch in the pause dialog.
        const scheme = async (n) => {
            if (!(await tapOn('/Canvas/PauseButton', 5))) return false;
            // Pausing may show the local video panel first: a player closes it.
            await tapOn('/AdVideoPanel/Close', 3);
            const ok = (await tapOn(`/Canvas/PauseDialouge/Panel/Scheme${n}`, 5)) && (await tapOn('/Canvas/PauseDialouge/Panel/ResumeButton', 5));
            await waitFor(async () => !(await ask({ cmd: 'read', path: '/Canvas/PauseDialouge' })).active, 5);
            return ok;
        };

        // The wheel turned by one finger while another holds the brake.
        if (await scheme(1)) {
            const wheel = await centre('/Canvas/Controls/CarControls/SteeringWheel', 5);
            const brake = await centre('/Canvas/Controls/CarControls/Brake', 5);
            if (wheel && brake) {
                await fingers.put(1, brake);
                const r = wheel.w * 0.4;
                await fingers.put(2, { x: wheel.x, y: wheel.y - r });
                for (let a = 15; a <= 90; a += 15) {
                    await sleep(40);
                    const rad = a * Math.PI / 180;
                    await fingers.move(2, { x: wheel.x + r * Math.sin(rad), y: wheel.y - r * Math.cos(rad) });
                }
                const turning = await until((s) => s.wheelHeld && s.steering > 0.3 && s.brake);
                await fingers.lift(2);
                const afterLift = await until((s) => !s.wheelHeld && s.brake);
                await shot('touch-wheel.png');
                await fingers.lift(1);
                const released = await until((s) => !s.brake);
                check('the wheel steers under one finger while another holds the brake', turning, JSON.stringify(turning || (await input())));
                check('letting go of the wheel leaves the brake held, lifting it releases it', afterLift && released,
                    afterLift ? '' : JSON.stringify(await input()));
            } else {
                check('the wheel steers under one finger while another holds the brake', false, 'wheel or brake not shown');
            }
        } else {
            check('the steering wheel scheme is chosen by touch', false);
        }

        // Tilt: the device's orientation steers, with nothing inside the dead zone.
        const askedBefore = await page.evaluate(() => window.orientationAsked);
        if (await scheme(2)) {
            const asked = await page.evaluate(() => window.orientationAsked);
            check('the orientation permission is asked on a tap once tilt is the scheme, not before', askedBefore === 0 && asked === 1,
                `${askedBefore} before, ${asked} after`);
            // The browser's own sensor path: an overridden reading arrives as a trusted event.
            const orient = (beta) => cdp.send('DeviceOrientation.setDeviceOrientationOverride', { alpha: 0, beta, gamma: 0 });
            const angle = await page.evaluate(() => (screen.orientation ? screen.orientation.angle : window.orientation));
            // Landscape with the device's top on the left (90) or the right (270): raising the
            // left end is a positive beta in the first, a negative one in the second.
            const right = angle === 270 ? -30 : 30;
            await orient(right);
            const toRight = await until((s) => s.tiltScheme && s.steering > 0.4);
            await orient(-right);
            const toLeft = await until((s) => s.steering < -0.4);
            await orient(right / 10);
            const level = await until((s) => s.steering === 0);
            check('tilting the phone steers both ways, a slight tilt not at all', toRight && toLeft && level,
                `screen angle ${angle}: ${toRight && toRight.steering.toFixed(2)} / ${toLeft && toLeft.steering.toFixed(2)} / ${level && level.steering}`);
            await cdp.send('DeviceOrientation.clearDeviceOrientationOverride');
        } else {
            check('the tilt scheme is chosen by touch', false);
        }

        const scroll = await page.evaluate(() => [window.scrollX, window.scrollY, window.visualViewport ? window.visualViewport.scale : 1]);
        check('the page neither scrolled nor zoomed under the fingers', scroll[0] === 0 && scroll[1] === 0 && scroll[2] === 1, scroll.join(' '));
        const errors = log.filter((l) => l.startsWith('pageerror'));
        check('the touches raise no script errors', errors.length === 0, errors.join(' | '));
        console.log(`touch-test: fullscreen after the first tap: ${await page.evaluate(() => !!document.fullscreenElement)}`);
        await page.close();
    } finally {
        await browser.close();
        server.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed === 0 ? 0 : 1);
}

main().catch((e) => { console.error(e); console.log(`${passed} passed, ${failed + 1} failed`); process.exit(1); });
