// HTTP in the page goes through fetch with the desktop's rules: an answer over 1 MiB fails, a redirect is
// the final answer and refused, a time-out on the engine's clock ends a request the server never answers,
// and headers a browser sets itself are left to it. Against a real server on loopback.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {createServer} from 'node:http';
import path from 'node:path';
import {serveSite, launch, openPage, probe, waitFor, waitForScreen} from './harness.mjs';

const here = path.dirname(new URL(import.meta.url).pathname);
const siteDir = path.resolve(process.env.SORABI_WEB_DIR || path.join(here, '../../build/web'));
const MIB = 1 << 20;

let site;
let api;
let origin;
let browser;
let page;
const seen = [];

before(async () => {
  site = await serveSite(siteDir, {extra: {'/config.json': '{}'}});
  api = createServer((req, res) => {
    const cors = {'Access-Control-Allow-Origin': site.origin, 'Access-Control-Allow-Headers': 'Content-Type'};
    if (req.method === 'OPTIONS') { res.writeHead(204, cors); res.end(); return; }
    seen.push({url: req.url, headers: req.headers});
    const url = new URL(req.url, 'http://127.0.0.1');
    if (url.pathname === '/ok') { res.writeHead(200, cors); res.end('ok'); return; }
    if (url.pathname === '/redirect') { res.writeHead(302, {...cors, Location: '/ok'}); res.end(); return; }
    if (url.pathname === '/big') { res.writeHead(200, {...cors, 'Content-Length': 2 * MIB}); res.end(Buffer.alloc(2 * MIB)); return; }
    if (url.pathname === '/big-unsaid') {
      res.writeHead(200, cors);  // chunked: no length to refuse it by before it comes
      res.write(Buffer.alloc(MIB));
      res.end(Buffer.alloc(MIB));
      return;
    }
    if (url.pathname === '/slow') return;  // never answers
    if (url.pathname === '/echo') {
      let body = '';
      req.on('data', (c) => { body += c; });
      req.on('end', () => { res.writeHead(200, cors); res.end(body); });
      return;
    }
    res.writeHead(404, cors);
    res.end('no');
  });
  await new Promise((resolve) => api.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${api.address().port}`;
  browser = await launch();
  page = await openPage(browser, site.origin + '/');
  await waitForScreen(page, 'Menu');
});

after(async () => {
  if (browser) await browser.close();
  if (site) site.close();
  if (api) { api.closeAllConnections(); api.close(); }
});

async function fetchThroughGame(method, url, timeout = 0) {
  const id = await probe(page, 'http_start', method, url, timeout);
  const answer = await waitFor(() => probe(page, 'http_result', id), 15000, method + ' ' + url);
  const [result, status, bytes, ...error] = answer.split(' ');
  return {result: Number(result), status: Number(status), bytes: Number(bytes), error: error.join(' ')};
}

const SUCCESS = 1;
const CONNECTION_ERROR = 2;
const PROTOCOL_ERROR = 3;

test('answers, refusals and failures come back as on the desktop', async () => {
  const cases = [
    {path: '/ok', result: SUCCESS, status: 200, bytes: 2, error: ''},
    {path: '/missing', result: PROTOCOL_ERROR, status: 404, error: 'HTTP/1.1 404'},
    {path: '/redirect', result: CONNECTION_ERROR, status: 0, error: 'Redirect refused'},
    {path: '/big', result: CONNECTION_ERROR, error: 'Response body larger than 1 MiB'},
    {path: '/big-unsaid', result: CONNECTION_ERROR, error: 'Response body larger than 1 MiB'},
  ];
  for (const c of cases) {
    const got = await fetchThroughGame('GET', origin + c.path);
    assert.equal(got.result, c.result, c.path);
    assert.equal(got.error, c.error, c.path);
    if (c.status !== undefined) assert.equal(got.status, c.status, c.path);
    if (c.bytes !== undefined) assert.equal(got.bytes, c.bytes, c.path);
  }
  const other = await fetchThroughGame('GET', 'ftp://127.0.0.1/file');
  assert.deepEqual([other.result, other.error], [CONNECTION_ERROR, 'Only http and https addresses are fetched']);
});

test('a time-out ends a request the server never answers', async () => {
  const started = Date.now();
  const got = await fetchThroughGame('GET', origin + '/slow', 1);
  const took = Date.now() - started;
  assert.deepEqual([got.result, got.error], [CONNECTION_ERROR, 'Request timeout']);
  assert.ok(took >= 900 && took < 5000, `took ${took} ms`);
});

test('a post carries its body and content type, and leaves Connection to the browser', async () => {
  const got = await fetchThroughGame('POST', origin + '/echo');
  assert.deepEqual([got.result, got.status, got.bytes], [SUCCESS, 200, '{"probe":true}'.length]);
  const post = seen.find((r) => r.url === '/echo');
  assert.equal(post.headers['content-type'], 'application/json');
  assert.notEqual(post.headers.connection, 'close');
});
