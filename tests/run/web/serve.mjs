// A small static server for the page's tests, on 127.0.0.1, that behaves as a real host should
// (README: "The game in a browser"): brotli or gzip as the browser asks (the build's own
// precompressed files when it has them), ETags, build folders
// (b-<hash>/) cached for good and the rest revalidated. It counts the bytes it sends and can
// cut a download halfway (`cut(pattern)`), as a phone losing its network does.
import { createServer } from 'node:http';
import { readFile, readdir, stat } from 'node:fs/promises';
import { createHash } from 'node:crypto';
import { extname, join, normalize } from 'node:path';
import { brotliCompressSync, gzipSync, constants } from 'node:zlib';

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
                '.wasm': 'application/wasm', '.data': 'application/octet-stream',
                '.webmanifest': 'application/manifest+json', '.png': 'image/png',
                '.svg': 'image/svg+xml', '.json': 'application/json' };
const squeezable = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.svg', '.json']);

export async function serve(site) {
  const cache = new Map();  // path -> { mtime, etag, raw, br, gzip }
  const state = { sent: 0, requests: [], cuts: [], site };
  async function body(path) {
    const file = join(state.site, path);
    const { mtimeMs } = await stat(file);
    let entry = cache.get(file);
    if (!entry || entry.mtime !== mtimeMs) {
      const raw = await readFile(file);
      entry = { mtime: mtimeMs, raw, etag: '"' + createHash('sha1').update(raw).digest('hex') + '"' };
      if (squeezable.has(extname(path))) {
        // The build's own .br and .gz (packaging/web/precompress.mjs) when they are as new.
        const ahead = async (suffix, make) => {
          try {
            if ((await stat(file + suffix)).mtimeMs >= mtimeMs) return await readFile(file + suffix);
          } catch {}
          return make(raw);
        };
        entry.br = await ahead('.br', (r) => brotliCompressSync(r, { params: { [constants.BROTLI_PARAM_QUALITY]: 9 } }));
        entry.gzip = await ahead('.gz', (r) => gzipSync(r, { level: 9 }));
      }
      cache.set(file, entry);
    }
    return entry;
  }
  const server = createServer(async (req, res) => {
    let path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname));
    if (path.endsWith('/')) path += 'index.html';
    state.requests.push(path);
    let entry;
    try {
      entry = await body(path);
    } catch {
      res.writeHead(404).end();
      return;
    }
    const headers = { 'Content-Type': types[extname(path)] || 'application/octet-stream',
                      ETag: entry.etag, Vary: 'Accept-Encoding',
                      'Cache-Control': /^\/b-[0-9a-f]+\//.test(path)
                        ? 'public, max-age=31536000, immutable' : 'no-cache' };
    if (req.headers['if-none-match'] === entry.etag) {
      res.writeHead(304, headers).end();
      return;
    }
    const accepts = req.headers['accept-encoding'] || '';
    let data = entry.raw;
    if (entry.br && /\bbr\b/.test(accepts)) { data = entry.br; headers['Content-Encoding'] = 'br'; }
    else if (entry.gzip && /\bgzip\b/.test(accepts)) { data = entry.gzip; headers['Content-Encoding'] = 'gzip'; }
    headers['Content-Length'] = data.length;
    res.writeHead(200, headers);
    const cut = state.cuts.findIndex((c) => c.test(path));
    if (cut >= 0) {
      state.cuts.splice(cut, 1);
      const half = data.subarray(0, data.length >> 1);
      state.sent += half.length;
      res.write(half, () => setTimeout(() => res.destroy(), 50));
      return;
    }
    state.sent += data.length;
    res.end(data);
  });
  // Compressed ahead, as a host serves files it compressed at deploy time.
  for (const entry of await readdir(site, { recursive: true, withFileTypes: true }))
    if (entry.isFile() && !/\.(br|gz)$/.test(entry.name)) await body(join(entry.parentPath ?? entry.path, entry.name).slice(site.length));
  await new Promise((done) => server.listen(0, '127.0.0.1', done));
  state.url = `http://127.0.0.1:${server.address().port}/`;
  state.close = () => new Promise((done) => { server.closeAllConnections(); server.close(done); });
  state.cut = (pattern) => state.cuts.push(pattern);
  return state;
}
