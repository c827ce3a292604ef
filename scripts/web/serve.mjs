// Serves the browser build: node scripts/web/serve.mjs [DIR] [PORT], on 127.0.0.1 unless QV_WEB_HOST says
// otherwise (0.0.0.0: every network of the machine, for a phone on the same network).
// Compresses what the browser accepts (gzip), once per file, and sends .wasm with its own type so the
// browser compiles it while it downloads. Prints the address when it listens.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { gzipSync } from "node:zlib";

const root = resolve(process.argv[2] || "build-web/apps");
const port = Number(process.argv[3] || process.env.QV_WEB_PORT || 8080);
const types = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".png": "image/png",
};
const compressed = new Map();  // path -> { mtime, body }

async function gzipped(path, info) {
  const known = compressed.get(path);
  if (known && known.mtime === info.mtimeMs) return known.body;
  const body = gzipSync(await readFile(path), { level: 6 });
  compressed.set(path, { mtime: info.mtimeMs, body });
  return body;
}

const server = createServer(async (request, response) => {
  try {
    const url = new URL(request.url, "http://localhost");
    const relative = normalize(decodeURIComponent(url.pathname)).replace(/^([/\\])+/, "");
    const path = join(root, relative === "" ? "quorvane.html" : relative);
    // Nothing outside the served folder.
    if (path !== root && !path.startsWith(root + sep)) throw Object.assign(new Error("outside"), { code: "ENOENT" });
    const info = await stat(path);
    if (!info.isFile()) throw Object.assign(new Error("not a file"), { code: "ENOENT" });
    const headers = { "Content-Type": types[extname(path)] || "application/octet-stream", "Cache-Control": "no-cache" };
    let body;
    if (/\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
      body = await gzipped(path, info);
      headers["Content-Encoding"] = "gzip";
    } else {
      body = await readFile(path);
    }
    headers["Content-Length"] = body.length;
    response.writeHead(200, headers);
    response.end(request.method === "HEAD" ? undefined : body);
  } catch (error) {
    response.writeHead(error.code === "ENOENT" ? 404 : 500, { "Content-Type": "text/plain" });
    response.end(error.code === "ENOENT" ? "not found\n" : "server error\n");
  }
});

const host = process.env.QV_WEB_HOST || "127.0.0.1";
server.listen(port, host, () => {
  console.log(`Quorvane in the browser: http://${host}:${server.address().port}/quorvane.html`);
});
