// The screenshot tour drawn by the browser build, inside the page, against the desktop's: every screen in
// three languages, each pixel within 2/255 of the desktop's, both tours drawing from the same seed.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtemp, mkdir, readdir, rm, writeFile} from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import {serveSite, launch, openPage, waitFor} from './harness.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const repo = path.resolve(here, '../..');
const siteDir = path.resolve(process.env.SORABI_WEB_DIR || path.join(repo, 'build/web'));
const nativeDir = path.resolve(process.env.SORABI_NATIVE_BUILD || path.join(repo, 'build/debug'));
const LANGUAGES = ['English', 'Japanese', 'Thai'];
const TOLERANCE = 2;
const PLAYER = 'Tour Player';

let temp;
let site;
let browser;

before(async () => {
  temp = await mkdtemp(path.join(os.tmpdir(), 'sorabi-web-tour-'));
  // No leaderboard, as the desktop tour has none, and the same player name.
  site = await serveSite(siteDir, {extra: {'/config.json': JSON.stringify({playerName: PLAYER})}});
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (site) site.close();
  if (temp && !process.env.SORABI_KEEP) await rm(temp, {recursive: true, force: true});
});

// Raw RGB bytes of a PNG, through ImageMagick.
function rgb(file) {
  return execFileSync('convert', [file, '-depth', '8', 'rgb:-'], {maxBuffer: 64 << 20});
}

// The largest difference of any channel of any pixel, 0..255; 256 when the sizes differ.
function largestDifference(a, b) {
  const x = rgb(a);
  const y = rgb(b);
  if (x.length !== y.length) return 256;
  let largest = 0;
  for (let i = 0; i < x.length; ++i) {
    const d = Math.abs(x[i] - y[i]);
    if (d > largest) largest = d;
  }
  return largest;
}

test('the tour in the page matches the desktop tour within 2/255 on every screen', {timeout: 300000}, async (t) => {
  const nativeOut = path.join(temp, 'native');
  const webOut = path.join(temp, 'web');
  await mkdir(webOut, {recursive: true});
  // A configuration folder of its own: a developer's leaderboard settings would change two screens.
  const env = {...process.env, XDG_CONFIG_HOME: path.join(temp, 'config'), XDG_DATA_HOME: path.join(temp, 'data'),
               SORABI_PLAYERNAME: PLAYER};
  execFileSync(path.join(nativeDir, 'screenshot_tour'), [nativeOut, ...LANGUAGES], {stdio: 'ignore', env});

  const page = await openPage(browser, site.origin + '/?tour=' + LANGUAGES.join(','));
  t.after(() => page.close().catch(() => {}));
  const written = await waitFor(() => page.evaluate(() => Module.sorabiTour), 240000, 'the tour in the page');
  const files = await page.evaluate(() => FS.readdir('/tour').filter((f) => f.endsWith('.png')));
  assert.equal(files.length, written);
  for (const file of files) {
    const base64 = await page.evaluate((f) => {
      const bytes = FS.readFile('/tour/' + f);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
      return btoa(text);
    }, file);
    await writeFile(path.join(webOut, file), Buffer.from(base64, 'base64'));
  }

  const nativeFiles = (await readdir(nativeOut)).filter((f) => f.endsWith('.png')).sort();
  assert.deepEqual(files.slice().sort(), nativeFiles, 'both tours show the same screens');
  const over = [];
  for (const file of nativeFiles) {
    const difference = largestDifference(path.join(nativeOut, file), path.join(webOut, file));
    if (difference > TOLERANCE) over.push(`${file}: ${difference}/255`);
  }
  assert.deepEqual(over, [], 'screens that differ by more than 2/255');
});
