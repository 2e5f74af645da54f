// precompress.mjs SITE: writes FILE.br (brotli at its best) and FILE.gz beside every file of
// the page that compresses, for hosts that send files compressed ahead (nginx's brotli_static
// and gzip_static; tests/run/web/serve.mjs too). The browser's copy needs neither.
import { readFile, readdir, writeFile } from 'node:fs/promises';
import { extname, join } from 'node:path';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';

export const squeezable = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.svg', '.json']);

const site = process.argv[2];
for (const entry of await readdir(site, { recursive: true, withFileTypes: true })) {
  const file = join(entry.parentPath ?? entry.path, entry.name);
  if (!entry.isFile() || !squeezable.has(extname(file))) continue;
  const raw = await readFile(file);
  await writeFile(file + '.br', brotliCompressSync(raw, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: raw.length } }));
  await writeFile(file + '.gz', gzipSync(raw, { level: 9 }));
}
