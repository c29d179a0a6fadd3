// The browser build in headless chromium: serves build/web on 127.0.0.1, loads the page and
// checks what a player on a phone would see. Every request that leaves the page's own files is
// refused and counted. Usage: node web-test.js BUILD_WEB_DIR
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./page-server');

const root = path.resolve(process.argv[2] || path.join(__dirname, '../../build/web'));
// The desktop's recordings, served beside the page for the replay check.
const recordings = path.resolve(__dirname, '../../tests/app/recordings');
const phone = { width: 844, height: 390, deviceScaleFactor: 1, isMobile: true, hasTouch: true, isLandscape: true };


let passed = 0, failed = 0;
function check(name, ok, detail) {
    if (ok) passed += 1; else failed += 1;
    console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}

// Opens the page with the given game arguments (and driver lines on standard input); collects
// the console and every request that leaves the page's origin.
async function open(browser, origin, { args, stdin, before, files } = {}) {
    const page = await browser.newPage();
    await page.setViewport(phone);
    const log = [];
    const foreign = [];
    page.on('console', (m) => log.push(m.text()));
    page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
    await page.setRequestInterception(true);
    page.on('request', (r) => {
        const url = r.url();
        if (url.startsWith(origin + '/') || url.startsWith('data:') || url.startsWith('blob:')) r.continue();
        else { foreign.push(url); r.abort(); }
    });
    if (before) await page.evaluateOnNewDocument(before);
    const query = new URLSearchParams();
    if (args) query.set('args', args);
    if (files) query.set('files', files);
    if (stdin) query.set('stdin', stdin.map((l) => JSON.stringify(l)).join('\n') + '\n');
    const started = Date.now();
    await page.goto(`${origin}/?${query}`, { waitUntil: 'load' });
    return { page, log, foreign, started, touchscreen: page.touchscreen };
}

async function waitFor(fn, seconds) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
        const v = await fn();
        if (v) return v;
        await new Promise((r) => setTimeout(r, 100));
    }
    return null;
}

// How many distinct colours a screenshot of the page has once the game runs (0 before: the
// loading text alone has dozens); a blank or one-colour canvas has one or two.
async function colours(page) {
    if (!(await page.evaluate(() => document.getElementById('status').style.display === 'none'))) return 0;
    const png = await page.screenshot({ encoding: 'base64' });
    return page.evaluate(async (b64) => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + b64;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width; c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        const d = g.getImageData(0, 0, c.width, c.height).data;
        const seen = new Set();
        for (let i = 0; i < d.length; i += 4 * 7) seen.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | (d[i + 2] >> 3));
        return seen.size;
    }, png);
}

function driverAnswers(log) {
    return log.filter((l) => l.startsWith('{')).map((l) => { try { return JSON.parse(l); } catch { return null; } }).filter(Boolean);
}

async function main() {
    const server = await serve(root, { '/recordings': recordings });
    const origin = `http://127.0.0.1:${server.address().port}`;
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'groundbreak-chromium-'));
    const flags = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
        '--no-first-run', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
        `--user-data-dir=${profile}`];
    if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
    const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, args: flags });
    const outDir = process.env.WEB_TEST_OUT || path.join(root, '..', 'web-test');
    fs.mkdirSync(outDir, { recursive: true });
    try {
        // The main menu draws.
        {
            const { page, log, foreign, started } = await open(browser, origin);
            const drawn = await waitFor(async () => (await colours(page)) > 40, 30);
            const menuSeconds = (Date.now() - started) / 1000;
            await page.screenshot({ path: path.join(outDir, 'first-frame.png') });
            await new Promise((r) => setTimeout(r, 5000));
            await page.screenshot({ path: path.join(outDir, 'menu.png') });
            check('the main menu draws', drawn, `${menuSeconds.toFixed(1)} s to a drawn menu`);
            console.log(`web-test: time to menu ${menuSeconds.toFixed(2)} s`);
            check('no request leaves the page', foreign.length === 0, foreign.join(' '));
            const errors = log.filter((l) => l.startsWith('pageerror'));
            check('the page runs without script errors', errors.length === 0, errors.join(' | '));
            await page.close();
        }
        // A tap on the privacy dialog's ACCEPT (where the driver says it is at this size) reaches
        // the game: the consent is stored and written back to IndexedDB.
        {
            const accept = '/Canvas/PrivacyDialog/Panel/Accept';
            const r = await open(browser, origin, { args: 'drive', stdin: [{ cmd: 'size', width: phone.width, height: phone.height },
                { cmd: 'load', scene: 'MainMenu' }, { cmd: 'frames', n: 5 }, { cmd: 'rect', path: accept }] });
            const rect = await waitFor(() => driverAnswers(r.log).find((j) => j.rect), 20);
            await r.page.close();
            const t = await open(browser, origin);
            await waitFor(async () => (await colours(t.page)) > 40, 30);
            // The dialog opens after the splash; a tap there before it does nothing.
            for (let i = 0; rect && i < 8; i++) {
                await t.touchscreen.tap(rect.rect[0] + rect.rect[2] / 2, rect.rect[1] + rect.rect[3] / 2);
                await new Promise((done) => setTimeout(done, 1000));
            }
            await t.page.screenshot({ path: path.join(outDir, 'after-tap.png') });
            await t.page.close();
            const g = await open(browser, origin, { args: 'drive', stdin: [{ cmd: 'get', key: 'Privacy' }] });
            const answer = await waitFor(() => driverAnswers(g.log).find((j) => 'value' in j), 20);
            check('a tap on ACCEPT reaches the game and is stored', answer && answer.value === 1,
                `${rect ? JSON.stringify(rect.rect) : 'no rect'} ${JSON.stringify(answer)}`);
            await g.page.close();
        }
        // A write survives a reload.
        {
            const a = await open(browser, origin, { args: 'drive', stdin: [{ cmd: 'set', key: 'WebProbe', int: 7 }] });
            await waitFor(() => a.page.evaluate(() => window.groundbreakPage && window.groundbreakPage.flushed > 0), 20);
            await a.page.close();
            const b = await open(browser, origin, { args: 'drive', stdin: [{ cmd: 'get', key: 'WebProbe' }] });
            const answer = await waitFor(() => driverAnswers(b.log).find((j) => 'value' in j), 20);
            check('a stored value survives a reload', answer && answer.value === 7, JSON.stringify(answer));
            await b.page.close();
        }
        // A store that cannot be opened is reported and the game plays on.
        {
            const c = await open(browser, origin, {
                before: () => { Object.defineProperty(window, 'indexedDB', { get() { throw new Error('private mode'); } }); },
            });
            const drawn = await waitFor(async () => (await colours(c.page)) > 40, 30);
            const notice = await c.page.evaluate(() => document.getElementById('notice').textContent);
            check('a store that cannot be opened is reported', /will not be saved/.test(notice), notice);
            check('without a store the menu still draws', drawn);
            await c.page.close();
        }
        await require('./page-loop')({ browser, origin, open, check, waitFor, outDir, recordings });
        // The pilot wins the truck level 3 and the crane level 1 through the driver's lines.
        for (const level of (process.env.WEB_TEST_LEVELS || '3,1').split(',').map(Number)) {
            const d = await open(browser, origin, { args: 'drive', stdin: [{ cmd: 'level', level }, { cmd: 'autoplay' }] });
            const result = await waitFor(() => driverAnswers(d.log).find((j) => 'won' in j), 240);
            const wall = (Date.now() - d.started) / 1000;
            check(`the pilot wins level ${level}`, result && result.won, result ? result.line : 'no answer');
            if (result) console.log(`web-test: level ${level} ${result.time.toFixed(1)} s of play in ${wall.toFixed(1)} s, ${(result.time / wall).toFixed(0)}x real time`);
            check(`no request leaves the page on level ${level}`, d.foreign.length === 0, d.foreign.join(' '));
            await d.page.close();
        }
    } finally {
        await browser.close();
        server.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
    console.log(`${passed} passed, ${failed} failed`);
    process.exit(failed === 0 ? 0 : 1);
}

main().catch((e) => { console.error(e); console.log(`${passed} passed, ${failed + 1} failed`); process.exit(1); });
