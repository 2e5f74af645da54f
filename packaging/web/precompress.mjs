// precompress.mjs SITE: writes FILE.br (brotli at its best) and FILE.gz beside every file of
// the page that compresses, for hosts that send files compressed ahead (nginx's brotli_static
// and gzip_static; tests/run/web/serve.mjs too). The browser's copy needs neither.
import { readFile, readdir, writeFile } from 'node:fs/promises';
import { extname, join } from 'node:path';
import { promisify } from 'node:util';
import { brotliCompress, gzip, constants } from 'node:zlib';

export const squeezable = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.svg', '.json']);
const brotli = promisify(brotliCompress);
const gz = promisify(gzip);

// Brotli at its best is slow (about a second a megabyte): the files go through node's thread
// pool side by side, so a build machine's cores share them.
async function squeeze(file) {
  const raw = await readFile(file);
  const [br, gzipped] = await Promise.all([
    brotli(raw, { params: { [constants.BROTLI_PARAM_QUALITY]: 11,
                            [constants.BROTLI_PARAM_SIZE_HINT]: raw.length } }),
    gz(raw, { level: 9 })]);
  await Promise.all([writeFile(file + '.br', br), writeFile(file + '.gz', gzipped)]);
}

const site = process.argv[2];
const files = [];
for (const entry of await readdir(site, { recursive: true, withFileTypes: true })) {
  const file = join(entry.parentPath ?? entry.path, entry.name);
  if (entry.isFile() && squeezable.has(extname(file))) files.push(file);
}
await Promise.all(files.map(squeeze));
