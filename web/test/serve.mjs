// Serves the browser build on 127.0.0.1 until stopped:
//   node serve.mjs SITE_DIR PORT [SERVICE_ADDRESS CONFIG_FILE]
// With a service, its paths pass through the site's origin and CONFIG_FILE is served as config.json.
import {readFile} from 'node:fs/promises';
import path from 'node:path';
import {serveSite} from './harness.mjs';

const [root, port, service, config] = process.argv.slice(2);
const extra = config ? {'/config.json': await readFile(config, 'utf8')} : {};
const site = await serveSite(path.resolve(root), {port: Number(port), service: service || null, extra});
console.log(`serve-web: the game is at ${site.origin}/` + (service ? ` (leaderboard ${service} on the same origin)` : ''));
