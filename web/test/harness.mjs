// What the browser tests and benchmarks share: a static server for build/web on 127.0.0.1, the system's
// Chromium started headless through a locked puppeteer-core, and helpers to drive the page.
import {createServer} from 'node:http';
import {readFile, stat, writeFile} from 'node:fs/promises';
import {execFileSync, spawn} from 'node:child_process';
import path from 'node:path';
import {before, after} from 'node:test';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.json': 'application/json',
};

// Serves `root` on `port` of 127.0.0.1 (0: a free one); `extra` may answer a path itself (config.json,
// also set later with setExtra).
export async function serveSite(root, {extra = {}, port = 0} = {}) {
  extra = {...extra};
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    if (extra[url.pathname] !== undefined) {
      res.writeHead(200, {'Content-Type': TYPES[path.extname(url.pathname)] || 'text/plain'});
      res.end(extra[url.pathname]);
      return;
    }
    const file = path.join(root, path.normalize(url.pathname === '/' ? '/index.html' : url.pathname));
    if (!file.startsWith(root)) { res.writeHead(403); res.end(); return; }
    try {
      const body = await readFile(file);
      res.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
      res.end(body);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise((resolve) => server.listen(port, '127.0.0.1', resolve));
  return {
    server,
    origin: `http://127.0.0.1:${server.address().port}`,
    setExtra: (name, body) => { extra[name] = body; },
    close: () => { server.closeAllConnections(); server.close(); },
  };
}

// SORABI_CHROMIUM, else chromium or chromium-browser on the search path.
export function chromiumPath() {
  if (process.env.SORABI_CHROMIUM) return process.env.SORABI_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], {encoding: 'utf8'}).trim();
    } catch {}
  }
  throw new Error('no Chromium found: install Debian\'s chromium (scripts/install-deps) or set SORABI_CHROMIUM');
}

export async function launch() {
  const args = ['--headless=new', '--disable-gpu', '--mute-audio', '--no-first-run',
                '--disable-background-networking', '--autoplay-policy=no-user-gesture-required',
                // Pages reach loopback only: a link the game opens resolves nowhere.
                '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];
  // Chromium refuses its sandbox to root; everyone else keeps it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return puppeteer.launch({executablePath: chromiumPath(), args, headless: true, protocolTimeout: 60000});
}

// A page at this CSS size and pixel ratio, with the page's console in `log`.
export async function openPage(browser, url, {width = 540, height = 960, ratio = 1, touch = false} = {}) {
  const page = await browser.newPage();
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
  await page.setViewport({width, height, deviceScaleFactor: ratio, hasTouch: touch, isMobile: touch});
  await page.goto(url);
  page.sorabiLog = log;
  return page;
}

// Until the game has put this many frames on the canvas.
export async function waitForPresents(page, count, timeout = 30000) {
  await page.waitForFunction((n) => {
    try {
      return Module._sorabi_present_count() >= n;
    } catch {
      return false;  // the module is still loading
    }
  }, {timeout, polling: 50}, count);
}

export async function sleep(ms) {
  await new Promise((resolve) => setTimeout(resolve, ms));
}

export async function exists(file) {
  try { await stat(file); return true; } catch { return false; }
}

// A real sorabi-leaderboard of the desktop build on a free loopback port, its SQLite database in `dir`,
// answering browser pages of `allowedOrigins` (CORS). pageConfig() is the game's config.json for them.
export async function startLeaderboard(buildDir, dir, allowedOrigins = []) {
  const binary = path.join(buildDir, 'sorabi-leaderboard');
  const config = path.join(dir, 'config.json');
  const database = path.join(dir, 'leaderboard.sqlite3');
  execFileSync(binary, ['--init-config', config, '--listen', '127.0.0.1:0']);
  const written = JSON.parse(await readFile(config, 'utf8'));
  await writeFile(config, JSON.stringify({...written, allowedOrigins}), {mode: 0o600});
  const child = spawn(binary, ['--config', config, '--listen', '127.0.0.1:0', '--database', 'sqlite:' + database],
                      {stdio: ['ignore', 'pipe', 'pipe']});
  let seen = '';
  const origin = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('the leaderboard did not start: ' + seen)), 10000);
    const look = (chunk) => {
      seen += chunk;
      const found = /listening on (http:\/\/127\.0\.0\.1:\d+)/.exec(seen);
      if (found) { clearTimeout(timer); resolve(found[1]); }
    };
    child.stdout.on('data', look);
    child.stderr.on('data', look);
    child.on('exit', (code) => reject(new Error('the leaderboard exited with ' + code + ': ' + seen)));
  });
  const settings = JSON.parse(await readFile(config, 'utf8'));
  return {
    origin,
    database,
    // What the service said on its outputs.
    log: () => seen,
    pageConfig: (extra = {}) => ({
      ...extra, leaderboard: {...settings.leaderboard, BASE_URI: origin + '/'},
    }),
    // Rows of a query on the service's database, through Python's sqlite3 (no Node package needed).
    query: (sql) => JSON.parse(execFileSync('python3', ['-c',
      'import json,sqlite3,sys; c=sqlite3.connect(sys.argv[1]); print(json.dumps(c.execute(sys.argv[2]).fetchall()))',
      database, sql], {encoding: 'utf8'})),
    stop: () => new Promise((resolve) => {
      if (child.exitCode !== null) { resolve(); return; }
      child.on('exit', resolve);
      child.kill('SIGTERM');
    }),
  };
}

// The probes that answer with text; the others answer with a number.
const TEXT_PROBES = ['center', 'find', 'text', 'screen', 'right_box_center', 'frame_times', 'http_result', 'store_problem'];

// Calls one of the game's probes (src/app/web/WebProbes.cpp) in the page; null while the game is loading.
export async function probe(page, name, ...args) {
  return page.evaluate((n, a, returns) => {
    try {
      const types = a.map((v) => (typeof v === 'number' ? 'number' : 'string'));
      return Module.ccall('sorabi_probe_' + n, returns, types, a);
    } catch (e) {
      return null;
    }
  }, name, args, TEXT_PROBES.includes(name) ? 'string' : 'number');
}

// Until `check` gives something truthy (polled every 50 ms), which it returns.
export async function waitFor(check, timeout = 20000, what = 'a condition') {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(50);
  }
}

// Until the named screen is the one on top.
export async function waitForScreen(page, name, timeout = 20000) {
  return waitFor(async () => (await probe(page, 'screen')) === name, timeout, 'the screen ' + name);
}

const here = path.dirname(new URL(import.meta.url).pathname);
export const SITE_DIR = path.resolve(process.env.SORABI_WEB_DIR || path.join(here, '../../build/web'));

// For the tests of one file: the site served with this config.json and a browser, both closed after them.
export function siteAndBrowser(config = '{}') {
  const shared = {};
  before(async () => {
    shared.site = await serveSite(SITE_DIR, {extra: {'/config.json': config}});
    shared.browser = await launch();
  });
  after(async () => {
    if (shared.browser) await shared.browser.close();
    if (shared.site) shared.site.close();
  });
  return shared;
}
