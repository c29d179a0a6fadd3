// Starts the game in the page: mounts the stored progress (IndexedDB) at /data, waits for it,
// then runs the game with the page's arguments. `?args=play%20--level%203` replaces the
// default `play`; the data folder is always /data. `?files=recordings/level03-keys.txt` fetches
// files from the page's own folder into /files first (`--replay /files/level03-keys.txt`).
'use strict';

(function () {
    const canvas = document.getElementById('canvas');
    const status = document.getElementById('status');
    const notice = document.getElementById('notice');
    const query = new URLSearchParams(location.search);
    const args = (query.get('args') || 'play').split(' ').filter((word) => word.length > 0);
    // Lines for the game's standard input (the driver reads its commands there); none by default.
    const input = new TextEncoder().encode(query.get('stdin') || '');
    let inputAt = 0;
    // Only paths below the page's own folder: words of letters, digits, '_', '-' and '.', no '..'.
    const files = (query.get('files') || '').split(',').filter((name) => name.length > 0);
    const safeName = /^[A-Za-z0-9_-][A-Za-z0-9_.-]*(\/[A-Za-z0-9_-][A-Za-z0-9_.-]*)*$/;

    function showNotice(text) {
        notice.textContent = text;
        notice.style.display = 'block';
        setTimeout(() => { notice.style.display = 'none'; }, 8000);
    }

    // The game's answers (driver lines, results) go to the console, where a test reads them.
    const page = {
        storeOpen: false,
        flushes: 0,
        flushed: 0,
        // Writes the data folder back to IndexedDB; the game calls it after every committed write.
        flush() {
            if (!page.storeOpen) return;
            page.flushes += 1;
            FS.syncfs(false, (err) => {
                if (err) console.error('groundbreak: progress could not be saved: ' + err);
                else page.flushed += 1;
            });
        },
    };
    // The frames the game has drawn, with the largest draw calls and triangles of one frame and
    // the last averaged frame time (ms), and when each scene was first drawn (ms since the page
    // was opened), for a test to read.
    page.frames = { drawn: 0, draws: 0, triangles: 0, maxDraws: 0, maxTriangles: 0, frameMs: 0 };
    page.shown = {};
    page.frameDrawn = (scene, draws, triangles, frameMs) => {
        const f = page.frames;
        if (!(scene in page.shown)) page.shown[scene] = performance.now();
        f.drawn += 1;
        f.draws = draws;
        f.triangles = triangles;
        f.maxDraws = Math.max(f.maxDraws, draws);
        f.maxTriangles = Math.max(f.maxTriangles, triangles);
        f.frameMs = frameMs;
    };
    window.groundbreakPage = page;

    function mountStore() {
        FS.mkdir('/data');
        let mounted = false;
        try {
            if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('IndexedDB is not available');
            FS.mount(IDBFS, {}, '/data');
            mounted = true;
        } catch (e) {
            console.error('groundbreak: the progress store cannot be opened: ' + e);
        }
        if (!mounted) {
            showNotice('Progress will not be saved in this browser (its storage cannot be opened).');
            return;
        }
        addRunDependency('groundbreak-store');
        FS.syncfs(true, (err) => {
            if (err) {
                console.error('groundbreak: the progress store cannot be opened: ' + err);
                showNotice('Progress will not be saved in this browser (its storage cannot be opened).');
            } else {
                page.storeOpen = true;
            }
            removeRunDependency('groundbreak-store');
        });
    }

    // Each named file is fetched before the game starts; one that cannot be fetched is said on
    // the console and left out, and the game says what it misses.
    function fetchFiles() {
        if (files.length === 0) return;
        FS.mkdir('/files');
        for (const name of files) {
            if (!safeName.test(name) || name.split('/').includes('..')) {
                console.error('groundbreak: files: "' + name + '" is not a file of this page');
                continue;
            }
            const id = 'groundbreak-file-' + name;
            addRunDependency(id);
            fetch(name)
                .then((r) => { if (!r.ok) throw new Error('HTTP ' + r.status); return r.arrayBuffer(); })
                .then((data) => FS.writeFile('/files/' + name.split('/').pop(), new Uint8Array(data)))
                .catch((e) => console.error('groundbreak: files: cannot fetch ' + name + ': ' + e.message))
                .finally(() => removeRunDependency(id));
        }
    }

    function size() {
        const dpr = window.devicePixelRatio || 1;
        return Math.round(window.innerWidth * dpr) + 'x' + Math.round(window.innerHeight * dpr);
    }

    window.Module = {
        canvas: canvas,
        noInitialRun: true,
        preRun: [mountStore, fetchFiles, () => FS.init(() => (inputAt < input.length ? input[inputAt++] : null))],
        print: (text) => console.log(text),
        printErr: (text) => console.error(text),
        setStatus: (text) => { if (text) status.textContent = text; },
        onRuntimeInitialized() {
            status.style.display = 'none';
            const full = args.concat(['--data-dir', '/data']);
            if (args[0] === 'play' && !args.includes('--size') && !args.includes('--headless')) full.push('--size', size());
            console.log('groundbreak: starting ' + full.join(' '));
            page.started = performance.now();  // script, wasm and data loaded
            Module.callMain(full);
        },
    };
})();
