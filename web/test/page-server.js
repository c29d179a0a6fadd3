// Serves the built page (and any further folders under a path prefix) on 127.0.0.1 for the
// browser checks. Only files inside a served folder answer; anything else is a 404.
'use strict';

const http = require('http');
const fs = require('fs');
const path = require('path');

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// `root` answers at "/"; `mounts` maps a prefix such as "/recordings" to a folder of its own.
function serve(root, mounts = {}) {
    const server = http.createServer((req, res) => {
        const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
        const prefix = Object.keys(mounts).find((p) => name.startsWith(p + '/'));
        const [base, rest] = prefix ? [mounts[prefix], name.slice(prefix.length)] : [root, name];
        const file = path.join(base, rest === '/' ? 'index.html' : rest);
        if (!file.startsWith(base + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            res.writeHead(404);
            res.end();
            return;
        }
        res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
        fs.createReadStream(file).pipe(res);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

module.exports = { serve };
