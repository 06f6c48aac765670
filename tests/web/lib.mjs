// Shared pieces of the browser tests: the page server, Debian's Chromium with a phone's profile.
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {chromium} from 'playwright-core';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const webBuild = process.env.DC_WEB_BUILD || path.join(root, 'build-web');
export const shotDir = process.env.DC_WEB_SHOTS || path.join(webBuild, 'web-shots');

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.json': 'application/json',
  '.png': 'image/png',
};

// Test answers for the downloads, under /t/ on the page's own server.
const routes = {
  '/t/ok': (req, res) => send(res, 200, 'hello'),
  '/t/big': (req, res) => send(res, 200, 'x'.repeat(70 * 1024)),
  '/t/missing': (req, res) => send(res, 404, 'gone'),
  '/t/redirect-same': (req, res) => redirect(res, '/t/ok'),
  // Another host of this machine: the browser follows it, our host rule must not.
  '/t/redirect-other': (req, res) =>
    redirect(res, `http://localhost:${req.socket.localPort}/t/ok`),
  '/t/slow': (req, res) => setTimeout(() => send(res, 200, 'late'), 3000),
};

function send(res, status, body) {
  res.writeHead(status, {
    'Content-Type': 'text/plain',
    'Access-Control-Allow-Origin': '*',
    'Cross-Origin-Resource-Policy': 'cross-origin',
  });
  res.end(body);
}

function redirect(res, location) {
  res.writeHead(302, {Location: location, 'Access-Control-Allow-Origin': '*'});
  res.end();
}

/// Serves `folder` on 127.0.0.1 with the headers threads need (SharedArrayBuffer), plus the test
/// answers under /t/. Resolves to {url, close}.
export function serve(folder) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (routes[url.pathname]) return routes[url.pathname](req, res);
    const file = path.join(folder, path.normalize(decodeURIComponent(url.pathname)));
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      return res.end();
    }
    res.writeHead(200, {
      'Content-Type': types[path.extname(file)] || 'application/octet-stream',
      'Cross-Origin-Opener-Policy': 'same-origin',
      'Cross-Origin-Embedder-Policy': 'require-corp',
      'Cross-Origin-Resource-Policy': 'same-origin',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}`,
        close: () => new Promise((done) => {
          server.closeAllConnections();
          server.close(done);
        }),
      });
    });
  });
}

/// Debian's Chromium: DC_CHROMIUM, else the first of chromium / chromium-browser on PATH; null
/// when there is none.
export function chromiumPath() {
  if (process.env.DC_CHROMIUM) return process.env.DC_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // Try the next name.
    }
  }
  return null;
}

/// Headless Chromium drawing WebGL on the CPU (SwiftShader).
export async function launch() {
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({executablePath: chromiumPath(), headless: true, args});
}

/// A phone: 390×844 portrait (or 844×390 landscape), touch, device pixel ratio 3.
export function phone(landscape = false) {
  return {
    viewport: landscape ? {width: 844, height: 390} : {width: 390, height: 844},
    deviceScaleFactor: 3,
    hasTouch: true,
    isMobile: true,
  };
}

/// Polls `fn` (async, truthy when done) every `stepMs` until `timeoutMs`; its last value.
export async function until(fn, timeoutMs, stepMs = 100) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await fn();
    if (value || Date.now() > end) return value;
    await new Promise((r) => setTimeout(r, stepMs));
  }
}

/// The console lines of a page, kept as they arrive.
export function consoleLines(page) {
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('pageerror: ' + e.message));
  return lines;
}
