// Serves the browser build on 127.0.0.1 until stopped: node serve.mjs SITE_DIR PORT [SERVICE_ADDRESS]
import path from 'node:path';
import {serveSite} from './harness.mjs';

const [root, port, service] = process.argv.slice(2);
const site = await serveSite(path.resolve(root), {port: Number(port), service: service || null});
console.log(`serve-web: the game is at ${site.origin}/` + (service ? ` (leaderboard ${service} on the same origin)` : ''));
