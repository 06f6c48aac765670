// The platform services' browser back-ends in a real browser: saved data across reloads through
// IndexedDB, downloads over fetch with their caps and host rule, addresses opened in a new tab.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {consoleLines, launch, phone, root, serve, until, webBuild} from './lib.mjs';

const probeDir = path.join(webBuild, 'probe');

describe('services page', () => {
  let server, browser;
  before(async () => {
    // Rebuilt when any of its sources is newer than the build.
    const built = path.join(probeDir, 'probe.js');
    const sources = [...fs.readFileSync(path.join(root, 'tests/web/probe/build.sh'), 'utf8').matchAll(/[\w/]+\.(?:cpp|h)\b/g)]
      .map((m) => m[0]).concat(['tests/web/probe/build.sh', 'app/web/platform.js']);
    const stale = !fs.existsSync(built) ||
      sources.some((f) => fs.existsSync(path.join(root, f)) && fs.statSync(path.join(root, f)).mtimeMs > fs.statSync(built).mtimeMs);
    if (stale) execFileSync(path.join(root, 'tests/web/probe/build.sh'), [probeDir], {stdio: 'inherit'});
    server = await serve(probeDir);
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  async function open(context) {
    const page = await context.newPage();
    const lines = consoleLines(page);
    await page.goto(server.url + '/probe.html');
    await page.waitForFunction(() => window.probeReady === true, null, {timeout: 30000});
    return {page, lines};
  }

  test('a saved value survives a reload, and a second save lands too', async () => {
    const context = await browser.newContext(phone());
    let {page, lines} = await open(context);
    assert.equal(await page.evaluate(() => self.crossOriginIsolated), true, 'threads need COOP/COEP');
    assert.equal(await page.evaluate(() => Module.ccall('probe_open', 'number', [], [])), 0);
    await page.evaluate(() => Module.ccall('probe_set_int', null, ['string', 'number'], ['CareerLevelSelct', 7]));
    // Written to memory by the store's writer, then copied to IndexedDB.
    assert.ok(await until(() => page.evaluate(() => Module.dcPersist && Module.dcPersist.count >= 1 && !Module.dcPersist.running), 5000),
              'the save reached IndexedDB: ' + lines.join('\n'));

    await page.reload();
    await page.waitForFunction(() => window.probeReady === true, null, {timeout: 30000});
    assert.equal(await page.evaluate(() => Module.dcSavedDataLoaded), true);
    assert.equal(await page.evaluate(() => Module.ccall('probe_open', 'number', [], [])), 1, 'loaded from the main file');
    assert.equal(await page.evaluate(() => Module.ccall('probe_get_int', 'number', ['string'], ['CareerLevelSelct'])), 7);

    // A second save replaces the file (the old one becoming the backup); a new tab sees it.
    await page.evaluate(() => Module.ccall('probe_set_int', null, ['string', 'number'], ['CareerLevelSelct', 8]));
    assert.ok(await until(() => page.evaluate(() => Module.dcPersist && Module.dcPersist.count >= 1 && !Module.dcPersist.running), 5000));
    await page.close();
    ({page} = await open(context));
    await page.evaluate(() => Module.ccall('probe_open', 'number', [], []));
    assert.equal(await page.evaluate(() => Module.ccall('probe_get_int', 'number', ['string'], ['CareerLevelSelct'])), 8);
    const files = await page.evaluate(() => FS.readdir('/persistent/deltacroc'));
    assert.ok(files.includes('prefs.dat.bak'), 'the backup is kept: ' + files);
    await context.close();
  });

  test('downloads keep the desktop results: body, status, cap, host rule, timeout', async () => {
    const context = await browser.newContext(phone());
    const {page} = await open(context);
    const get = async (route, cap = 1024, timeoutMs = 2000) => {
      await page.evaluate(([url, c, t]) => Module.ccall('probe_download', null, ['string', 'number', 'number', 'number'], [url, c, 1, t]),
                          [server.url + route, cap, timeoutMs]);
      const text = await until(() => page.evaluate(() => Module.ccall('probe_poll', 'string', [], [])), 8000, 20);
      assert.ok(text, 'a result came back for ' + route);
      return JSON.parse(text);
    };
    const cases = [
      {route: '/t/ok', ok: true, status: 200, body: 'hello'},
      {route: '/t/redirect-same', ok: true, status: 200, body: 'hello'},
      {route: '/t/missing', ok: false, status: 404, error: /HTTP status 404/},
      {route: '/t/big', cap: 64 * 1024, ok: false, error: /larger than 65536 bytes/},
      {route: '/t/redirect-other', ok: false, error: /refused a redirect to http:\/\/localhost/},
      {route: '/t/slow', timeoutMs: 500, ok: false, error: /timed out/},
    ];
    for (const c of cases) {
      const r = await get(c.route, c.cap, c.timeoutMs);
      assert.equal(r.ok, c.ok, `${c.route}: ${JSON.stringify(r)}`);
      if (c.status) assert.equal(r.status, c.status, c.route);
      assert.equal(r.body, c.body || '', c.route);
      if (c.error) assert.match(r.error, c.error, c.route);
    }
    // Plain http to another machine is refused before any request.
    await page.evaluate(() => Module.ccall('probe_download', null, ['string', 'number', 'number', 'number'], ['http://example.com/x', 10, 1, 1000]));
    const refused = JSON.parse(await until(() => page.evaluate(() => Module.ccall('probe_poll', 'string', [], [])), 2000, 20));
    assert.match(refused.error, /only https/);
    await context.close();
  });

  test('sound starts with the first touch; the browser back is the back key and stays on the page', async () => {
    const context = await browser.newContext(phone());
    const {page} = await open(context);
    await page.evaluate(() => {
      window.keys = [];
      window.addEventListener('keydown', (e) => window.keys.push(e.code));
      window.sound = new AudioContext();
      autoResumeAudioContext(window.sound);
    });
    const before = await page.evaluate(() => window.sound.state);
    await page.touchscreen.tap(100, 100);
    assert.ok(await until(() => page.evaluate(() => window.sound.state === 'running'), 3000),
              `the sound runs after a touch (it was ${before} before)`);
    const url = page.url();
    await page.goBack();
    assert.ok(await until(() => page.evaluate(() => window.keys.includes('Escape')), 2000), 'back sent Escape');
    assert.equal(page.url(), url);
    await page.goBack();
    assert.ok(await until(() => page.evaluate(() => window.keys.filter((k) => k === 'Escape').length === 2), 2000),
              'a second back is the back key again');
    assert.equal(await page.evaluate(() => Module.dcBackPresses), 2);
    assert.equal(page.url(), url);
    await context.close();
  });

  test('an allowed address opens in a new tab, a refused one opens nothing', async () => {
    const context = await browser.newContext(phone());
    const {page} = await open(context);
    const target = server.url + '/t/ok';
    const [tab] = await Promise.all([
      context.waitForEvent('page', {timeout: 5000}),
      page.evaluate((u) => Module.ccall('probe_open_url', 'number', ['string'], [u]), target),
    ]);
    await tab.waitForLoadState();
    assert.equal(tab.url(), target);
    // The new tab cannot reach back into the game's page.
    assert.equal(await tab.evaluate(() => window.opener), null);
    assert.equal(await page.evaluate(() => Module.ccall('probe_open_url', 'number', ['string'], ['javascript:alert(1)'])), 0);
    assert.equal(context.pages().length, 2);
    await context.close();
  });
});
