// The browser build in the system's headless Chromium: the game played by taps and keys with its result in
// a real leaderboard service's database (the name typed by keys, an input method and a phone's keyboard),
// the store kept across loads and kept whole when IndexedDB refuses a copy, one tab at a time, a hidden
// tab's stage clock standing still, and no frame drawn while nothing changes.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {mkdtemp, rm} from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import {serveSite, launch, openPage, sleep, startLeaderboard, probe, waitFor, waitForScreen}
  from './harness.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const repo = path.resolve(here, '../..');
const siteDir = path.resolve(process.env.SORABI_WEB_DIR || path.join(repo, 'build/web'));
const nativeDir = path.resolve(process.env.SORABI_NATIVE_BUILD || path.join(repo, 'build/debug'));
const PLAYER = 'Web Tester';
const TYPED_NAME = 'Aiko Web';

let temp;
let service;
let site;
let browser;

before(async () => {
  temp = await mkdtemp(path.join(os.tmpdir(), 'sorabi-web-test-'));
  site = await serveSite(siteDir);
  // The page posts to the service on its own origin, through the service's CORS.
  service = await startLeaderboard(nativeDir, temp, [site.origin]);
  site.setExtra('/config.json', JSON.stringify(service.pageConfig({playerName: PLAYER})));
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (site) site.close();
  if (service) await service.stop();
  if (temp) await rm(temp, {recursive: true, force: true});
});

// Answers every question right until the stage ends: by a tap on the right box, or by its number key.
// A page that closes when the test ends, however it ends: an open one would hold the game's lock.
async function open(t, url) {
  const page = await openPage(browser, url);
  t.after(() => page.close().catch(() => {}));
  return page;
}

async function playToTheEnd(page, how) {
  for (let answered = 0; answered < 200; ++answered) {
    const box = await waitFor(async () => {
      if ((await probe(page, 'screen')) === 'GameOver') return -1;
      return probe(page, 'right_box');
    }, 15000, 'a question or the end of the stage');
    if (box < 0) return answered;
    const score = await probe(page, 'score');
    if (how === 'taps') {
      const [x, y] = (await probe(page, 'right_box_center')).split(' ').map(Number);
      await page.mouse.click(x, y);
    } else {
      await page.keyboard.press(String(box));
    }
    // A box still flying in takes no tap yet: then the same question is answered again.
    await waitFor(async () => (await probe(page, 'score')) > score, 2000).catch(() => {});
  }
  throw new Error('the stage did not end');
}

test('a learning stage by taps and a time-attack stage by keys; the result reaches the service across origins', async (t) => {
  const page = await open(t, site.origin + '/?play=hiragana/learning/1');
  await waitForScreen(page, 'InGame');
  const learning = await playToTheEnd(page, 'taps');
  assert.ok(learning > 0);
  assert.ok((await probe(page, 'pref_int', 'Hiragana_Learning_1')) >= 1, 'the learning stage earned a star');

  await page.goto(site.origin + '/?play=hiragana/time-attack/1');
  await waitForScreen(page, 'InGame');
  await playToTheEnd(page, 'keys');
  // The name is public: the first result asks before it goes online. The field holds the player's name;
  // the player types another one.
  const show = await waitFor(() => probe(page, 'find', 'UIManager/LeaderboardNamePopup', 'ShowButton'), 10000,
                             'the question about the public name');
  const [fx, fy] = (await probe(page, 'find', 'UIManager/LeaderboardNamePopup', 'NameField')).split(' ').map(Number);
  await page.mouse.click(fx, fy);
  // A frame takes one press of a key: a person types slower than 60 keys a second.
  for (let i = 0; i < 12; ++i) {
    await page.keyboard.press('Backspace');
    await sleep(40);
  }
  await page.keyboard.type(TYPED_NAME, {delay: 40});
  // Then as an input method and a phone's keyboard type: into the page's text box, which has the focus
  // while the field takes typing (what opens a phone's keyboard).
  assert.equal(await page.evaluate(() => document.activeElement.id), 'sorabi-text-entry');
  const cdp = await page.createCDPSession();
  for (const text of [' é', 'Ü', 'x']) {
    await cdp.send('Input.insertText', {text});
    await sleep(40);
  }
  await page.evaluate(() => Module.sorabiTextEntry.dispatchEvent(
    new InputEvent('beforeinput', {inputType: 'deleteContentBackward', cancelable: true, bubbles: true})));
  await sleep(40);
  for (const composing of ['に', 'にほ', 'にほん']) {
    await cdp.send('Input.imeSetComposition', {text: composing, selectionStart: composing.length,
                                               selectionEnd: composing.length});
    await sleep(40);
  }
  await cdp.send('Input.insertText', {text: '日本'});
  await sleep(200);
  const [sx, sy] = show.split(' ').map(Number);
  await page.mouse.click(sx, sy);
  assert.ok((await probe(page, 'pref_int', 'Hiragana_TimeAttack_1')) >= 1, 'the time-attack stage earned a star');
  const rows = await waitFor(() => {
    const found = service.query(
      "SELECT p.name, r.stage, r.stars FROM results r JOIN players p ON p.id = r.player_id");
    return found.length ? found : null;
  }, 15000, 'the post in the service\'s database').catch((e) => {
    throw new Error(e.message + '\n' + page.sorabiLog.join('\n') + '\n' + service.log());
  });
  assert.deepEqual(rows[0].slice(0, 2), [TYPED_NAME + ' éÜ日本', 1]);
  assert.ok(rows[0][2] >= 1);
  await page.close();

  // A second load of the same profile finds the stars where the first left them.
  const again = await open(t, site.origin + '/');
  await waitForScreen(again, 'Menu');
  assert.ok((await probe(again, 'pref_int', 'Hiragana_Learning_1')) >= 1);
  assert.ok((await probe(again, 'pref_int', 'Hiragana_TimeAttack_1')) >= 1);
  await again.close();
});

test('a hidden tab stops the stage clock, and it counts on when the tab shows again', async (t) => {
  const page = await open(t, site.origin + '/?play=katakana/time-attack/2');
  await waitForScreen(page, 'InGame');
  await waitFor(async () => (await probe(page, 'right_box')) > 0, 10000, 'the first question');
  const start = await probe(page, 'time_left');
  await sleep(1000);
  const shown = await probe(page, 'time_left');
  assert.ok(start - shown > 0.5, `the clock ran ${start - shown} s in a second while the tab showed`);
  const other = await browser.newPage();
  t.after(() => other.close().catch(() => {}));
  await other.bringToFront();
  assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
  const hiddenAt = await probe(page, 'time_left');
  await sleep(2500);
  const afterHidden = await probe(page, 'time_left');
  assert.ok(hiddenAt - afterHidden < 0.3, `the clock ran ${hiddenAt - afterHidden} s while hidden`);
  await page.bringToFront();
  await sleep(1500);
  const back = await probe(page, 'time_left');
  assert.ok(afterHidden - back > 1.0 && afterHidden - back < 2.5, `the clock ran ${afterHidden - back} s after`);
  await other.close();
  await page.close();
});

test('a second tab is told the game is open elsewhere, and starts once the first closes', async (t) => {
  const first = await open(t, site.origin + '/');
  await waitForScreen(first, 'Menu');
  const second = await open(t, site.origin + '/');
  const message = await waitFor(() => second.evaluate(() => {
    const box = document.getElementById('message');
    return box && !box.hidden && /another tab/.test(box.textContent) ? box.textContent : null;
  }), 10000, 'the second tab\'s notice');
  assert.match(message, /open in another tab/);
  assert.equal(await probe(second, 'screen'), '');
  await first.close();
  await waitForScreen(second, 'Menu');
  await second.close();
});

test('a still screen draws nothing: no frame runs until something changes', async (t) => {
  const page = await open(t, site.origin + '/?play=hiragana/learning/2');
  await waitForScreen(page, 'InGame');
  await waitFor(async () => (await probe(page, 'right_box')) > 0, 10000, 'the first question');
  // The question waits for the player; once its arrival has settled, nothing moves.
  const frames = async () => page.evaluate(() => Module._sorabi_frame_count());
  await waitFor(async () => {
    const before = await frames();
    await sleep(700);
    return (await frames()) === before;
  }, 15000, 'the screen to settle');
  const still = await frames();
  await sleep(1000);
  assert.equal(await frames(), still);
  const [x, y] = (await probe(page, 'right_box_center')).split(' ').map(Number);
  await page.mouse.click(x, y);
  await waitFor(async () => (await frames()) > still, 3000, 'a frame after the tap');
  await page.close();
});

// One right answer, by a tap: it stores the symbol as learned.
async function answerOne(page) {
  await waitFor(async () => (await probe(page, 'right_box')) > 0, 10000, 'a question');
  const score = await probe(page, 'score');
  for (let tries = 0; tries < 5 && (await probe(page, 'score')) === score; ++tries) {
    const [x, y] = (await probe(page, 'right_box_center')).split(' ').map(Number);
    await page.mouse.click(x, y);
    await waitFor(async () => (await probe(page, 'score')) > score, 2000).catch(() => {});
  }
}

test('a change is copied to IndexedDB within 2 s', async (t) => {
  const page = await open(t, site.origin + '/?play=hiragana/learning/3');
  await waitForScreen(page, 'InGame');
  await waitFor(async () => (await probe(page, 'right_box')) > 0, 10000, 'the first question');
  await sleep(1500);  // the copy that follows start-up
  const copies = await probe(page, 'store_copies');
  await answerOne(page);
  const answered = Date.now();
  await waitFor(async () => (await probe(page, 'store_copies')) > copies, 2000, 'the copy within 2 s');
  assert.ok(Date.now() - answered <= 2000);
  assert.equal(await probe(page, 'store_problem'), '');

});

// What IndexedDB holds of the store's folder: each file's size and checksum, by path.
async function storedCopy(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open('/data');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      const files = {};
      const cursor = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').openCursor();
      cursor.onsuccess = () => {
        const at = cursor.result;
        if (!at) { db.close(); resolve(files); return; }
        const bytes = at.value.contents;
        if (bytes) {
          let sum = 2166136261;
          for (const b of bytes) sum = Math.imul(sum ^ b, 16777619) >>> 0;
          files[at.key] = `${bytes.length}:${sum}`;
        }
        at.continue();
      };
    };
  }));
}

async function copiesSettled(page) {
  await waitFor(() => page.evaluate(() => Module.sorabiStore && !Module.sorabiStore.busy && !Module.sorabiStore.timer),
                5000, 'the copies to settle');
}

test('a full quota or a failed copy is told as a store problem; the game goes on and IndexedDB keeps what it had', async (t) => {
  const first = await open(t, site.origin + '/?play=hiragana/learning/4');
  await waitForScreen(first, 'InGame');
  await answerOne(first);
  await sleep(1200);
  await copiesSettled(first);
  assert.ok((await storedCopy(first))['/data/preferences.sqlite3'], 'the store reached IndexedDB');
  await first.close();

  const cases = [
    // The browser's own quota, set small for the origin before the page opens its database, refuses any
    // copy that needs more room: a new profile's first one.
    {name: 'a full quota', problem: 'Progress cannot be saved right now: the disk is full.', fresh: true,
     before: async (page) => {
       const cdp = await page.createCDPSession();
       await cdp.send('Storage.overrideQuotaForOrigin', {origin: site.origin, quotaSize: 1});
       return () => cdp.send('Storage.overrideQuotaForOrigin', {origin: site.origin}).catch(() => {});
     }},
    {name: 'a failed write', problem: 'Progress cannot be saved right now: the saved data cannot be written.',
     after: (page) => page.evaluate(() => {
       const put = IDBObjectStore.prototype.put;
       IDBObjectStore.prototype.put = function () { throw new DOMException('the disk went away', 'UnknownError'); };
       window.restorePut = () => { IDBObjectStore.prototype.put = put; };
     })},
  ];
  for (const c of cases) {
    const context = c.fresh ? await browser.createBrowserContext() : browser.defaultBrowserContext();
    if (c.fresh) t.after(() => context.close().catch(() => {}));
    const page = await context.newPage();
    t.after(() => page.close().catch(() => {}));
    page.sorabiLog = [];
    page.on('console', (m) => page.sorabiLog.push(m.text()));
    await page.setViewport({width: 540, height: 960});
    const undo = c.before ? await c.before(page) : null;
    await page.goto(site.origin + '/?play=hiragana/learning/4');
    await waitForScreen(page, 'InGame');
    if (c.after) await c.after(page);
    await copiesSettled(page);
    // What IndexedDB holds when the copies start failing.
    const stored = await storedCopy(page);
    assert.equal(Boolean(stored['/data/preferences.sqlite3']), !c.fresh, c.name);
    await answerOne(page);
    const problem = await waitFor(() => probe(page, 'store_problem'), 5000, 'the store problem (' + c.name + ')');
    assert.equal(problem, c.problem, c.name);
    assert.ok(await waitFor(() => probe(page, 'text', 'Toast'), 3000, 'the notice'), 'the player is told');
    // The game goes on, and a failed copy takes nothing back from IndexedDB.
    await answerOne(page);
    await sleep(1200);
    await copiesSettled(page);
    assert.equal(await probe(page, 'store_problem'), c.problem, c.name);
    assert.deepEqual(await storedCopy(page), stored, c.name);
    assert.equal(page.sorabiLog.filter((l) => /\[PlayerPrefs\]: \{Persist\}/.test(l)).length, 1, 'said once');
    if (undo) await undo();
    if (c.after) {
      // Once the copies work again the next one (here: the player leaving the tab) goes through, the
      // problem goes, and the changes made meanwhile reach IndexedDB.
      await page.evaluate(() => window.restorePut());
      const other = await context.newPage();
      await other.bringToFront();
      await waitFor(async () => (await probe(page, 'store_problem')) === '', 5000, 'the problem to clear');
      await other.close();
      await copiesSettled(page);
      assert.notDeepEqual(await storedCopy(page), stored);
    }
    await page.close();
  }
});
