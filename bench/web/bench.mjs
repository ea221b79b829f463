// The browser build's figures, in the system's headless Chromium on loopback: the download (gzip -9 and
// brotli at its best, as a static server would send it precompressed; goal 3 MB), the first frame after the page opens (goal 300 ms), and the
// frame time (median and worst) in a played time-attack stage and in a scrolled stage list at
// 1080 x 1920 and 1170 x 2532 canvas pixels.
//   node bench/web/bench.mjs [SITE_DIR]        (make bench-web)
import {readFile} from 'node:fs/promises';
import path from 'node:path';
import {brotliCompressSync, constants, gzipSync} from 'node:zlib';
import {serveSite, launch, openPage, probe, sleep, waitFor, waitForScreen}
  from '../../web/test/harness.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const siteDir = path.resolve(process.argv[2] || path.join(here, '../../build/web'));
const SIZES = [
  {name: '1080 x 1920', width: 540, height: 960, ratio: 2},
  {name: '1170 x 2532', width: 585, height: 1266, ratio: 2},
];

function stats(times) {
  const sorted = times.slice().sort((a, b) => a - b);
  const median = sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
  return {count: sorted.length, median, worst: sorted.length ? sorted[sorted.length - 1] : NaN};
}

async function frameTimes(page) {
  const text = await probe(page, 'frame_times');
  return text ? text.split(',').map(Number) : [];
}

async function tap(page, under, name) {
  const at = await waitFor(() => probe(page, 'find', under, name), 10000, name);
  const [x, y] = at.split(' ').map(Number);
  await page.mouse.click(x, y);
}

async function playedStage(browser, origin, size) {
  const page = await openPage(browser, origin + '/?play=hiragana/time-attack/3', size);
  await waitForScreen(page, 'InGame');
  await waitFor(async () => (await probe(page, 'right_box')) > 0, 10000, 'the first question');
  await frameTimes(page);
  const end = Date.now() + 8000;
  while (Date.now() < end && (await probe(page, 'screen')) === 'InGame') {
    const box = await probe(page, 'right_box');
    if (box > 0) await page.keyboard.press(String(box));
    await sleep(150);
  }
  const times = await frameTimes(page);
  await page.close();
  return stats(times);
}

async function scrolledList(browser, origin, size) {
  const page = await openPage(browser, origin + '/', size);
  await waitForScreen(page, 'Menu');
  await sleep(2000);  // the mode buttons fly in first
  await tap(page, 'UIManager/Menu', 'HiraganaButton');
  await sleep(600);
  await tap(page, 'UIManager/Menu', 'Learning');
  await waitForScreen(page, 'Stages');
  const [x, y] = (await waitFor(() => probe(page, 'find', 'UIManager/Stages', 'ScrollView'), 10000, 'the list'))
    .split(' ').map(Number);
  await page.mouse.move(x, y);
  await sleep(1500);
  await frameTimes(page);
  for (let i = 0; i < 120; ++i) {
    await page.mouse.wheel({deltaY: i < 60 ? 100 : -100});
    await sleep(16);
  }
  await sleep(500);
  const times = await frameTimes(page);
  await page.close();
  return stats(times);
}

async function firstFrame(browser, origin) {
  const results = [];
  for (let i = 0; i < 3; ++i) {
    const page = await openPage(browser, origin + '/', {width: 540, height: 960, ratio: 2});
    const ms = await waitFor(() => page.evaluate(() => Module.sorabiFirstPresentMs), 20000, 'the first frame');
    results.push(ms);
    await page.close();
  }
  return results;
}

const files = ['index.html', 'sorabi.js', 'sorabi.wasm', 'sorabi.data'];
let raw = 0;
let packed = 0;
let brotli = 0;
for (const file of files) {
  const bytes = await readFile(path.join(siteDir, file));
  const gz = gzipSync(bytes, {level: 9}).length;
  const br = brotliCompressSync(bytes, {params: {[constants.BROTLI_PARAM_QUALITY]: 11,
    [constants.BROTLI_PARAM_LGWIN]: 24, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}}).length;
  raw += bytes.length;
  packed += gz;
  brotli += br;
  console.log(`download  ${file.padEnd(12)} ${(bytes.length / 1e6).toFixed(2)} MB, gzip ${(gz / 1e6).toFixed(2)} MB, brotli ${(br / 1e6).toFixed(2)} MB`);
}
console.log(`download  total        ${(raw / 1e6).toFixed(2)} MB, gzip ${(packed / 1e6).toFixed(2)} MB, brotli ${(brotli / 1e6).toFixed(2)} MB (goal 3 MB)`);

const site = await serveSite(siteDir, {extra: {'/config.json': '{}'}});
const browser = await launch();
try {
  const first = await firstFrame(browser, site.origin);
  console.log(`first frame after the page opens: ${first.map((ms) => ms.toFixed(0)).join(', ')} ms (goal 300 ms; the first load compiles the wasm)`);
  for (const size of SIZES) {
    const stage = await playedStage(browser, site.origin, size);
    console.log(`frame ${size.name}  played stage: median ${stage.median.toFixed(2)} ms, worst ${stage.worst.toFixed(2)} ms over ${stage.count} frames`);
    const list = await scrolledList(browser, site.origin, size);
    console.log(`frame ${size.name}  list scroll:  median ${list.median.toFixed(2)} ms, worst ${list.worst.toFixed(2)} ms over ${list.count} frames`);
  }
} finally {
  await browser.close();
  site.close();
}
