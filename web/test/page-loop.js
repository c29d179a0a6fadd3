// The page's own frame loop: how long the page takes to its main menu, the pilot and a replay
// playing in the visible page on the browser's frames while the tab keeps answering, and what a
// level's frame costs there. Called by web-test.js with its helpers.
'use strict';

const fs = require('fs');
const path = require('path');

const kDrawBudget = 60;           // draw calls per frame, as on the desktop
const kTriangleBudget = 150000;   // triangles per frame, as on the desktop
const kFastSpeed = 120;           // frames played per frame drawn while the pilot or a replay wins
const kMeasuredFrames = 30;       // frames drawn one by one to measure a level's frame time

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The line the game prints when its frame loop has ended, and its exit code.
function ended(log) {
    for (const line of log) {
        const m = /^groundbreak: the game ended \(exit code (\d+)\)/.exec(line);
        if (m) return Number(m[1]);
    }
    return null;
}

// Runs the page until the game ends, asking the page every second how many frames it has drawn:
// the longest answer says whether the tab stayed responsive while the game played.
async function playToTheEnd(page, log, seconds) {
    const end = Date.now() + seconds * 1000;
    const samples = [];
    let slowest = 0;
    while (Date.now() < end && ended(log) === null) {
        const asked = Date.now();
        const drawn = await page.evaluate(() => window.groundbreakPage.frames.drawn);
        slowest = Math.max(slowest, Date.now() - asked);
        samples.push(drawn);
        await sleep(1000);
    }
    const rising = samples.filter((v, i) => i > 0 && v > samples[i - 1]).length;
    return { code: ended(log), slowest, samples: samples.length, rising };
}

const frames = (page) => page.evaluate(() => window.groundbreakPage.frames);

module.exports = async function pageLoop({ browser, origin, open, check, waitFor, outDir, recordings }) {
    // The time to the main menu, and where it goes: the files, the wasm's compile with the
    // content's load, the splash.
    {
        const { page } = await open(browser, origin);
        const menu = await waitFor(() => page.evaluate(() => window.groundbreakPage.shown.MainMenu), 30);
        const t = await page.evaluate(() => {
            const at = (name) => {
                const e = performance.getEntriesByType('resource').find((r) => r.name.endsWith('/' + name));
                return e ? e.responseEnd : 0;
            };
            const p = window.groundbreakPage;
            return { script: at('groundbreak.js'), wasm: at('groundbreak.wasm'), data: at('groundbreak.data'),
                started: p.started, splash: p.shown.Splash, menu: p.shown.MainMenu };
        });
        const s = (ms) => (ms / 1000).toFixed(2);
        check('the page reaches the main menu', Boolean(menu),
            `${s(t.menu)} s: files by ${s(Math.max(t.script, t.wasm, t.data))} s (wasm ${s(t.wasm)}, data ${s(t.data)}), ` +
            `game started ${s(t.started)} s, splash drawn ${s(t.splash)} s, menu drawn ${s(t.menu)} s`);
        console.log(`web-test: time to the main menu ${s(t.menu)} s`);
        await page.close();
    }
    // A level's frame in the page, every frame drawn: the frame time, and draw calls and triangles
    // within the desktop's budgets, on the truck level 3 and the crane level 1.
    for (const level of [3, 1]) {
        const { page, log } = await open(browser, origin, { args: `play --level ${level} --autoplay --frames ${kMeasuredFrames}` });
        const code = await waitFor(() => (ended(log) === null ? null : { code: ended(log) }), 90);
        const f = await frames(page);
        check(`level ${level}'s frames are within the draw budget in the page`,
            code && code.code === 0 && f.drawn === kMeasuredFrames && f.maxDraws <= kDrawBudget && f.maxTriangles <= kTriangleBudget,
            `exit ${code ? code.code : 'none'}, ${f.drawn} frames drawn, at most ${f.maxDraws} draw calls and ${f.maxTriangles} triangles`);
        console.log(`web-test: level ${level} in the page: ${f.frameMs.toFixed(1)} ms a frame ` +
            `(${(1000 / f.frameMs).toFixed(0)} fps), ${f.draws} draw calls, ${f.triangles} triangles`);
        await page.close();
    }
    // The pilot wins level 3 in the visible page, drawn as it plays, and the tab answers all along.
    {
        const { page, log, started } = await open(browser, origin, { args: `play --level 3 --autoplay --speed ${kFastSpeed}` });
        const run = await playToTheEnd(page, log, 180);
        const wall = (Date.now() - started) / 1000;
        await page.screenshot({ path: path.join(outDir, 'pilot-level03.png') });
        const line = log.find((l) => l.startsWith('level 3: ')) || 'no result line';
        const f = await frames(page);
        check('the pilot wins level 3 in the visible page', run.code === 0 && line.startsWith('level 3: won'), line);
        // Every second sampled after the first saw new frames: on a quick machine the run is over
        // in three seconds, on a slow one it takes ten.
        check('the page draws and answers while the pilot plays', f.drawn >= 25 && run.samples >= 2 && run.rising >= run.samples - 1 && run.slowest < 2000,
            `${f.drawn} frames drawn, drawing went on in ${run.rising} of ${run.samples} seconds, slowest answer ${run.slowest} ms`);
        check('level 3 stays within the draw budget while the pilot plays', f.maxDraws <= kDrawBudget && f.maxTriangles <= kTriangleBudget,
            `at most ${f.maxDraws} draw calls and ${f.maxTriangles} triangles`);
        // Every drawn frame stands for kFastSpeed frames of play at 60 a second.
        const played = (f.drawn * kFastSpeed) / 60;
        console.log(`web-test: the pilot in the visible page: level 3, about ${played.toFixed(0)} s of play in ${wall.toFixed(1)} s ` +
            `(${(played / wall).toFixed(0)}x real time, page start included), one frame in ${kFastSpeed} drawn`);
        await page.close();
    }
    // A recording made on the desktop replays in the page to the end it recorded: the result,
    // time left and cash. The browser's floating point parts from the desktop's within the
    // level, so the positions checked on the way are told, not required.
    {
        const name = 'level03-keys.txt';
        const recorded = fs.readFileSync(path.join(recordings, name), 'utf8').split('\n').find((l) => l.startsWith('result '));
        const { page, log } = await open(browser, origin, { args: `play --replay /files/${name} --speed ${kFastSpeed}`, files: `recordings/${name}` });
        const run = await playToTheEnd(page, log, 180);
        const want = recorded ? recorded.slice('result '.length) : '(the recording has no result)';
        const parted = log.find((l) => /went another way/.test(l));
        check('a desktop recording replays in the page to its recorded end', run.code !== null && log.includes(want),
            `${want}; exit ${run.code}${parted ? '; ' + parted.replace(/^groundbreak: /, '') : ', every position as recorded'}`);
        await page.close();
    }
};
