// Serves the browser build on 127.0.0.1 until stopped: node serve.mjs SITE_DIR PORT [CONFIG_FILE]
// CONFIG_FILE is served as the site's config.json.
import {readFile} from 'node:fs/promises';
import path from 'node:path';
import {serveSite} from './harness.mjs';

const [root, port, config] = process.argv.slice(2);
const extra = config ? {'/config.json': await readFile(config, 'utf8')} : {};
const site = await serveSite(path.resolve(root), {port: Number(port), extra});
console.log(`serve-web: the game is at ${site.origin}/`);
