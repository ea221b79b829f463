// The phone services as the page has them: sharing through the Web Share API or else the clipboard, the
// store page through window.open, reminders only once the player allowed notifications, and crash reports
// from script errors and the runtime's abort kept in the store's folder across loads.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {openPage, probe, sleep, waitFor, waitForScreen, siteAndBrowser} from './harness.mjs';

const shared = siteAndBrowser();

async function tap(page, under, name) {
  const found = await waitFor(() => probe(page, 'find', under, name), 10000, name);
  const [x, y] = found.split(' ').map(Number);
  await page.mouse.click(x, y);
}

// A page of its own browser context (its own store, lock and permissions: those granted, the rest
// denied; null leaves them to ask), closed with the test.
async function openIn(t, permissions, url = '/') {
  const context = await shared.browser.createBrowserContext();
  t.after(() => context.close().catch(() => {}));
  if (permissions) await context.overridePermissions(shared.site.origin, permissions);
  const page = await context.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  await page.setViewport({width: 540, height: 960});
  await page.goto(shared.site.origin + url);
  page.sorabiLog = log;
  return {context, page};
}

test('sharing uses the Web Share API where the browser has one, else the clipboard; the review opens the store page in a new tab', async (t) => {
  const {context, page} = await openIn(t, ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
  await waitForScreen(page, 'Menu');
  await tap(page, 'UIManager', 'AboutUsButton');
  await waitForScreen(page, 'AboutUs');

  // This machine's Chromium has no share sheet: a stand-in records what the page hands it.
  await page.evaluate(() => {
    window.shared = [];
    Object.defineProperty(navigator, 'share', {
      configurable: true, value: (data) => { window.shared.push(data); return Promise.resolve(); },
    });
  });
  await tap(page, 'UIManager/AboutUs', 'ShareButton');
  const shared = await waitFor(() => page.evaluate(() => window.shared[0]), 5000, 'the share sheet');
  assert.ok(shared.title, 'the share has a title');
  assert.match(shared.text, /https:\/\/play\.google\.com\/store\/apps\/details\?id=/);

  await page.evaluate(() => { delete navigator.share; });
  await page.bringToFront();
  await tap(page, 'UIManager/AboutUs', 'ShareButton');
  const copied = await waitFor(() => page.evaluate(() => navigator.clipboard.readText()), 5000, 'the clipboard');
  assert.equal(copied, shared.text);
  assert.equal(await page.evaluate(() => window.shared.length), 1, 'the second share went to the clipboard only');

  // Outside addresses resolve nowhere in these tests (harness.mjs); the new tab's address is what counts.
  const opened = context.waitForTarget((target) => target.url().includes('play.google.com'), {timeout: 10000});
  await tap(page, 'UIManager/AboutUs', 'ReviewButton');
  const target = await opened;
  assert.match(target.url(), /^https:\/\/play\.google\.com\/store\/apps\/details\?id=/);
  assert.equal(await page.evaluate(() => window.opener), null);
  assert.equal(await probe(page, 'screen'), 'AboutUs', 'the game stays where it was');
});

// Reminders are due a day after the player leaves; the test shows the next one at once through the page's
// own timer callback rather than waiting for it.
async function leaveAndShowReminders(context, page) {
  await page.evaluate(() => {
    window.notified = [];
    const Real = Notification;
    window.Notification = class extends Real {
      constructor(title, options) { super(title, options); window.notified.push(title); }
    };
  });
  const other = await context.newPage();
  await other.bringToFront();
  const due = await waitFor(() => page.evaluate(() => {
    const d = Module.sorabiNotes && Module.sorabiNotes.due;
    return d && Object.keys(d).length ? Object.values(d).map((r) => ({at: r.at, title: r.title})) : null;
  }), 10000, 'the reminders scheduled on leaving');
  for (const reminder of due) {
    const hours = (reminder.at - Date.now()) / 3600000;
    assert.ok(hours >= 1, `a reminder due in ${hours.toFixed(1)} h`);
    assert.ok(reminder.title);
  }
  await page.evaluate(() => Object.values(Module.sorabiNotes.due)[0].show());
  const notified = await page.evaluate(() => window.notified);
  await other.close();
  return {due, notified};
}

test('reminders show through the Notification API once the player allowed them, and none else, said once', async (t) => {
  const allowed = await openIn(t, ['notifications']);
  await waitForScreen(allowed.page, 'Menu');
  const shown = await leaveAndShowReminders(allowed.context, allowed.page);
  assert.equal(shown.notified.length, 1);
  assert.equal(shown.notified[0], shown.due[0].title);
  assert.ok(!allowed.page.sorabiLog.some((l) => /reminders are off/.test(l)));

  const refused = await openIn(t, null);
  await waitForScreen(refused.page, 'Menu');
  assert.equal(await refused.page.evaluate(() => Notification.permission), 'default');
  // The browser asks inside the player's first tap; headless, it answers no.
  await refused.page.mouse.click(5, 5);
  await refused.page.mouse.click(5, 5);
  await waitFor(() => refused.page.sorabiLog.some((l) => /reminders are off/.test(l)), 5000, 'the notice');
  const none = await leaveAndShowReminders(refused.context, refused.page);
  assert.deepEqual(none.notified, []);
  assert.equal(refused.page.sorabiLog.filter((l) => /reminders are off/.test(l)).length, 1);
});

const CRASHES = '/data/crashes';

async function crashReports(page) {
  return page.evaluate((dir) => {
    try {
      return FS.readdir(dir).filter((f) => f.endsWith('.txt')).sort()
        .map((f) => ({file: f, text: FS.readFile(dir + '/' + f, {encoding: 'utf8'})}));
    } catch {
      return [];
    }
  }, CRASHES);
}

test('script errors, lost promises and the runtime\'s abort leave crash reports in the store\'s folder, kept across loads', async (t) => {
  const page = await openPage(shared.browser, shared.site.origin + '/');
  t.after(() => page.close().catch(() => {}));
  await waitForScreen(page, 'Menu');
  assert.deepEqual(await crashReports(page), []);

  // A script of the page's own: the browser tells the details of its errors only to the same origin.
  await page.addScriptTag({content: `
    setTimeout(() => { throw new Error('thrown out of a timer'); });
    setTimeout(() => { Promise.reject(new Error('a promise nobody waited for')); });`});
  await waitFor(async () => (await crashReports(page)).length === 2, 5000, 'two reports');
  assert.equal(await probe(page, 'screen'), 'Menu', 'the game goes on after a script error');
  // The runtime's abort (out of memory, a failed assertion) calls Module.onAbort first; a release build
  // gives a page no way to reach that abort, so the test calls the hook as the runtime does.
  await page.evaluate(() => Module.onAbort('Cannot enlarge memory arrays'));
  const reports = await waitFor(async () => {
    const found = await crashReports(page);
    return found.length === 3 ? found : null;
  }, 5000, 'the abort\'s report');
  const cases = [/^error: .*thrown out of a timer at /, /^error: unhandled rejection: Error: a promise nobody waited for/,
                 /^error: abort: Cannot enlarge memory arrays\n/];
  for (const expected of cases) {
    const found = reports.find((r) => expected.test(r.text));
    assert.ok(found, `a report matching ${expected}: ${JSON.stringify(reports)}`);
    assert.match(found.file, /^crash-\d+-\d+\.txt$/);
    assert.match(found.text, /\nversion: \d+\.\d+\.\d+\n/);
  }
  await sleep(500);  // the copy out, started at once
  await page.close();

  const again = await openPage(shared.browser, shared.site.origin + '/');
  t.after(() => again.close().catch(() => {}));
  await waitForScreen(again, 'Menu');
  assert.deepEqual((await crashReports(again)).map((r) => r.text), reports.map((r) => r.text));
});
