// The game's page in a real browser with a phone's profile: the same autoplay trace as the desktop
// build, the menus by touch into a level, the stick and BITE, saves across a reload, an ad reward.
import assert from 'node:assert/strict';
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {consoleLines, launch, phone, root, serve, shotDir, until, webBuild} from './lib.mjs';

const nativeGame = process.env.DC_NATIVE_GAME || path.join(root, 'build/app/deltacroc');
const hasPages = fs.existsSync(path.join(webBuild, 'deltacroc.html'));
// DC_WEB_ONLY=smoke keeps the two cheap checks `make test` runs.
const smoke = process.env.DC_WEB_ONLY === 'smoke';

/// The Career autoplay run the desktop's README describes, for `level`.
export function careerArgs(level) {
  return ['--headless', '--autoplay', '--trace', '--scene', 'CareerAndQuestMode', '--seconds', '600',
          '--set', 'CurrentMode=2', '--set', `CareerLevelSelct=${level}`, '--set', 'SecondTimeRun=1',
          '--set', 'FirstTimeRun=1'];
}

function query(args) {
  return args.map((a) => 'arg=' + encodeURIComponent(a)).join('&');
}

describe('game page', {skip: hasPages ? false : `no ${webBuild}/deltacroc.html (make web)`}, () => {
  let server, browser;
  before(async () => {
    fs.mkdirSync(shotDir, {recursive: true});
    server = await serve(webBuild);
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  // A page of the game with `args`, waited for until its first frame.
  async function open(context, args = [], file = 'deltacroc.html') {
    const page = await context.newPage();
    const lines = consoleLines(page);
    await page.goto(`${server.url}/${file}?${query(args)}`);
    await page.waitForFunction(() => window.deltacroc && (window.deltacroc.firstFrameMs !== null || window.deltacroc.exitCode !== null),
                               null, {timeout: 120000});
    assert.equal(await page.evaluate(() => window.deltacroc.exitCode), null, 'the game stopped: ' + lines.join('\n'));
    return {page, lines};
  }

  const ask = (page, name, arg) => page.evaluate(([n, a]) => Module.dcQuery(n, a), [name, arg]);

  // Taps the centre of the named object with a finger; false when it is not on screen.
  async function tap(page, name) {
    const r = name === 'ad' ? await ask(page, 'ad_button') : await ask(page, 'object_rect', name);
    if (!r) return false;
    const box = await page.locator('#canvas').boundingBox();
    await page.touchscreen.tap(box.x + (r.x + r.w / 2) * box.width, box.y + (r.y + r.h / 2) * box.height);
    return true;
  }

  // Saves a screenshot under shotDir and checks it is a picture, not one flat colour.
  async function shoot(page, name) {
    const file = path.join(shotDir, name + '.png');
    const png = await page.screenshot({path: file});
    const stats = await page.evaluate(async (data) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const c = new OffscreenCanvas(image.width, image.height);
      const g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      const px = g.getImageData(0, 0, image.width, image.height).data;
      const colours = new Set();
      let sum = 0, sum2 = 0, n = 0;
      for (let i = 0; i < px.length; i += 4 * 97) {
        const l = 0.299 * px[i] + 0.587 * px[i + 1] + 0.114 * px[i + 2];
        sum += l; sum2 += l * l; n++;
        colours.add((px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3));
      }
      return {w: image.width, h: image.height, colours: colours.size, spread: Math.sqrt(sum2 / n - (sum / n) ** 2)};
    }, png.toString('base64'));
    assert.ok(stats.colours > 40 && stats.spread > 8, `${name} looks flat: ${JSON.stringify(stats)}`);
    return stats;
  }

  // Closes the objective panel a level opens with ("GO!"), as a player would.
  async function startPlay(page) {
    // A level may open with a full-screen test ad, which holds the game until it is closed.
    await until(async () => !(await tap(page, 'ad')) && ask(page, 'object_rect', 'ObjectivePanel/Close'), 20000, 300);
    await page.waitForTimeout(500);
    await tap(page, 'ObjectivePanel/Close');
    await page.waitForTimeout(1000);
  }

  // Walks the menus by touch from where the page is to Career level `level`, as a player would.
  async function walkToCareer(page, level, shots) {
    let menuShot = false;
    const ok = await until(async () => {
      const scene = await ask(page, 'scene');
      // DC_WEB_VERBOSE=1 says at each step where the walk is.
      if (process.env.DC_WEB_VERBOSE) {
        const shown = [];
        for (const n of ['LoadingPanel', 'DailyRewardPanel', 'MenuPanel', 'SkinSelectionPanel', 'ModeSelectionPanel', 'CareerLevels', 'PlayBttn'])
          if (await ask(page, 'object_rect', n)) shown.push(n);
        const ad = await ask(page, 'ad_button');
        console.error('walk:', scene, shown.join(','), ad ? 'AD' : '', (await page.evaluate(() => window.deltacroc.output.slice(-1)[0])));
      }
      if (scene === 'CareerAndQuestMode' && (await ask(page, 'player'))) return true;
      // A full-screen test ad holds the game until the player closes it, as a phone's would.
      if (await tap(page, 'ad')) return false;
      if (scene === 'Splash') {
        if (!(await tap(page, 'AcceptButton'))) await tap(page, 'TapToContinue');
      } else if (scene === 'MainMenu' && !(await ask(page, 'object_rect', 'LoadingPanel'))) {
        if (await ask(page, 'object_rect', 'DailyRewardPanel')) await tap(page, 'CloseBttn');
        else if (await ask(page, 'object_rect', 'MenuPanel')) {
          if (shots && !menuShot) {
            await shoot(page, shots + '-menu');
            menuShot = true;
          }
          await tap(page, 'PlayBttn');
        } else if (await ask(page, 'object_rect', 'SkinSelectionPanel')) await tap(page, 'SkinselctBttn');
        else if (await ask(page, 'object_rect', 'ModeSelectionPanel')) await tap(page, 'CareerMode');
        else if (await ask(page, 'object_rect', 'CareerLevels')) await tap(page, 'Level' + level);
      }
      return false;
    }, 150000, 700);
    assert.ok(ok, 'reached Career level ' + level + ' (now in ' + (await ask(page, 'scene')) + ')');
  }

  for (const level of [0, 3]) {
    test(`Career level ${level} autoplayed in the browser prints the desktop's trace`, {skip: smoke && level !== 0 ? 'smoke' : false}, async (t) => {
      if (!fs.existsSync(nativeGame)) return t.skip(`no ${nativeGame} (make build)`);
      const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'dc-native-'));
      const env = {...process.env};
      delete env.DISPLAY;
      delete env.WAYLAND_DISPLAY;
      const native = spawnSync(nativeGame, [...careerArgs(level), '--data-dir', dataDir], {encoding: 'utf8', env, timeout: 300000});
      fs.rmSync(dataDir, {recursive: true, force: true});
      assert.equal(native.status, 0, native.stderr);

      const context = await browser.newContext(phone());
      const page = await context.newPage();
      const lines = consoleLines(page);
      await page.goto(`${server.url}/deltacroc_headless.html?${query(careerArgs(level))}`);
      await page.waitForFunction(() => window.deltacroc && window.deltacroc.exitCode !== null, null, {timeout: 400000, polling: 500});
      const web = await page.evaluate(() => window.deltacroc);
      await context.close();
      const want = native.stdout.split('\n').filter((l) => l !== '');
      const got = web.output.filter((l) => l !== '');
      const first = want.findIndex((l, i) => got[i] !== l);
      assert.equal(first === -1 && got.length === want.length, true,
                   `the traces part at line ${first === -1 ? want.length : first}:\n  desktop: ${want[first]}\n  browser: ${got[first]}\n` +
                   lines.slice(-5).join('\n'));
      assert.equal(web.exitCode, 0);
      assert.ok(want.some((l) => /autoplay level \d+: won/.test(l)), 'the bot won the level');
    });
  }

  test('from the splash by touch through the menus into a Career level', async () => {
    // Held sideways, as the game is played: held upright the consent popup is wider than the
    // screen (the portrait menus are the desktop's), so its ACCEPT cannot be tapped there.
    for (const landscape of [true]) {
      const name = landscape ? 'landscape' : 'portrait';
      const context = await browser.newContext(phone(landscape));
      const {page} = await open(context, ['--trace']);
      assert.ok(await until(async () => (await ask(page, 'scene')) === 'Splash', 20000), 'the splash comes first');
      await page.waitForTimeout(1500);
      await shoot(page, `flow-${name}-splash`);
      await walkToCareer(page, 0, `flow-${name}`);
      await page.waitForTimeout(2000);
      await shoot(page, `flow-${name}-career0`);
      const trace = await page.evaluate(() => window.deltacroc.output.join('\n'));
      assert.match(trace, /scene MainMenu[\s\S]*scene CareerAndQuestMode/);
      await context.close();
    }
  });

  test("the menu keeps clear of the screen's safe-area insets (a notch, a home indicator)", {skip: smoke ? 'smoke' : false}, async () => {
    const context = await browser.newContext({viewport: {width: 844, height: 390}, hasTouch: true});
    const {page, lines} = await open(context, ['--scene', 'MainMenu', '--set', 'RewardDay=7', '--ads', 'nofill']);
    assert.ok(await until(() => ask(page, 'object_rect', 'PlayBttn'), 20000), lines.join('\n'));
    // Chromium on the desktop has no insets: the page's probe stands in for a phone's.
    await page.addStyleTag({content: '#safe-probe { padding: 0 60px 25vh 90px !important; }'});
    const clear = async () => {
      for (const name of ['PlayBttn', 'QuitBttn', 'SettingsBttn']) {
        const r = await ask(page, 'object_rect', name);
        if (!r || r.y + r.h > 0.75 + 1e-3 || r.x < 90 / 844 - 1e-3 || r.x + r.w > 1 - 60 / 844 + 1e-3) return false;
      }
      return true;
    };
    assert.ok(await until(clear, 10000), JSON.stringify(await ask(page, 'object_rect', 'PlayBttn')));
    await context.close();
  });

  test('a stick drag moves the crocodile and a tap on BITE bites', {skip: smoke ? 'smoke' : false}, async () => {
    const context = await browser.newContext(phone(true));
    const {page} = await open(context, ['--trace', '--scene', 'CareerAndQuestMode', '--set', 'CurrentMode=2', '--set', 'CareerLevelSelct=0',
                                        '--set', 'SecondTimeRun=1', '--set', 'FirstTimeRun=1']);
    assert.ok(await until(() => ask(page, 'player'), 30000), 'the crocodile is in play');
    await startPlay(page);
    const start = await ask(page, 'player');
    const stick = await until(() => ask(page, 'object_rect', 'MoveStick'), 10000);
    assert.ok(stick, 'the move stick is on screen');
    const box = await page.locator('#canvas').boundingBox();
    const x = box.x + (stick.x + stick.w / 2) * box.width, y = box.y + (stick.y + stick.h / 2) * box.height;
    // A finger on the stick pushed up and held: CDP touch events, as a phone's would arrive.
    const cdp = await context.newCDPSession(page);
    const touch = (type, px, py) => cdp.send('Input.dispatchTouchEvent', {type, touchPoints: type === 'touchEnd' ? [] : [{x: px, y: py, id: 1}]});
    await touch('touchStart', x, y);
    for (let i = 1; i <= 10; i++) {
      await touch('touchMove', x, y - 6 * i);
      await page.waitForTimeout(30);
    }
    await page.waitForTimeout(2000);
    const moved = await ask(page, 'player');
    await touch('touchEnd');
    const distance = Math.hypot(moved.x - start.x, moved.z - start.z);
    assert.ok(distance > 1, `the crocodile moved ${distance.toFixed(2)} m`);

    assert.ok(await tap(page, 'AttackBttn'));
    assert.ok(await until(async () => (await ask(page, 'player')).attacking, 1500, 30), 'the crocodile bites');
    await context.close();
  });

  test('saved progress survives a reload and a closed tab (IndexedDB)', {skip: smoke ? 'smoke' : false}, async () => {
    const context = await browser.newContext(phone());
    let {page} = await open(context, ['--set', 'WebReloadCheck=4242']);
    assert.ok(await until(() => page.evaluate(() => Module.dcPersist && Module.dcPersist.count >= 1 && !Module.dcPersist.running), 10000),
              'the save reached IndexedDB');
    await page.goto(`${server.url}/deltacroc.html`);
    await page.waitForFunction(() => window.deltacroc && window.deltacroc.firstFrameMs !== null, null, {timeout: 120000});
    assert.equal(await ask(page, 'store', 'WebReloadCheck'), 4242);
    await page.close();
    ({page} = await open(context));
    assert.equal(await ask(page, 'store', 'WebReloadCheck'), 4242);
    await context.close();
  });

  test('a watched rewarded ad refills the fire once; the browser back closes it', {skip: smoke ? 'smoke' : false}, async () => {
    const context = await browser.newContext(phone(true));
    const {page} = await open(context, ['--trace', '--scene', 'CareerAndQuestMode', '--set', 'CurrentMode=2', '--set', 'CareerLevelSelct=0',
                                        '--set', 'SecondTimeRun=1', '--set', 'FirstTimeRun=1', '--set', 'fireCount=2', '--set', 'Fire=Lock']);
    assert.ok(await until(() => ask(page, 'player'), 30000));
    await startPlay(page);
    assert.ok(await until(() => tap(page, 'FireBttn/Lock'), 15000, 300), 'the fire is locked behind an ad');
    const output = () => page.evaluate(() => window.deltacroc.output.join('\n'));
    assert.ok(await until(async () => /ads showing [a-z]+ rewarded/.test(await output()), 5000), await output());
    // The sandbox's rewarded ad earns after its countdown; back is the player's close.
    await page.waitForTimeout(6500);
    await page.goBack();
    assert.ok(await until(async () => /rewarded.*watched/.test(await output()), 5000), await output());
    await page.waitForTimeout(3000);
    // A second tap where the lock was must not start another ad.
    assert.equal(await ask(page, 'object_rect', 'FireBttn/Lock'), null, 'the lock is gone');
    const trace = await output();
    assert.equal((trace.match(/rewarded.*watched/g) || []).length, 1, trace);
    assert.equal((trace.match(/store set fireCount=0\b/g) || []).length, 1, trace);
    assert.equal(await page.evaluate(() => window.history.length > 1), true, 'the page was not left');
    assert.equal(await ask(page, 'scene'), 'CareerAndQuestMode');
    await context.close();
  });

  test('screenshots of the splash, the menu, Career level 3 and Destruction level 5', {skip: smoke ? 'smoke' : false}, async () => {
    const presets = {
      splash: [],
      menu: ['--scene', 'MainMenu', '--set', 'SecondTimeRun=1', '--set', 'FirstTimeRun=1'],
      career3: ['--scene', 'CareerAndQuestMode', '--set', 'CurrentMode=2', '--set', 'CareerLevelSelct=3', '--set', 'SecondTimeRun=1', '--set', 'FirstTimeRun=1'],
      destruction5: ['--scene', 'DestructionMode', '--set', 'CurrentMode=1', '--set', 'DestructionLevelSelct=5', '--set', 'SecondTimeRun=1', '--set', 'FirstTimeRun=1'],
    };
    for (const landscape of [false, true]) {
      for (const [name, args] of Object.entries(presets)) {
        const context = await browser.newContext(phone(landscape));
        const {page} = await open(context, args);
        await page.waitForTimeout(3000);
        await shoot(page, `${name}-${landscape ? 'landscape' : 'portrait'}`);
        await context.close();
      }
    }
  });
});
