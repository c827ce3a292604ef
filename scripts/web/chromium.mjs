// What the browser test and the browser benchmark share: the build served on a free port and a headless
// Chromium drawing through SwiftShader. Needs playwright-core (NODE_PATH) and a chromium on PATH, or its
// path in QV_CHROMIUM.
import { spawn } from "node:child_process";
import { existsSync } from "node:fs";
import { delimiter, dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const { chromium } = require("playwright-core");
const here = dirname(fileURLToPath(import.meta.url));

function findChromium() {
  if (process.env.QV_CHROMIUM) return process.env.QV_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(delimiter))
    for (const name of ["chromium", "chromium-browser"])
      if (existsSync(join(dir, name))) return join(dir, name);
  throw new Error("no chromium on PATH (set QV_CHROMIUM to its path)");
}

// Serves `buildDir` (build-web/apps); answers the server process and the address it listens at.
export function serve(buildDir) {
  const server = spawn(process.execPath, [join(here, "serve.mjs"), buildDir, "0"],
                       { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    server.stdout.on("data", (chunk) => {
      const url = /http:\/\/\S+/.exec(String(chunk));
      if (url) resolve({ server, url: url[0] });
    });
    server.on("exit", (code) => reject(new Error("the server stopped: " + code)));
  });
}

export function launchChromium() {
  const isRoot = process.getuid?.() === 0;
  return chromium.launch({
    executablePath: findChromium(),
    chromiumSandbox: !isRoot,  // Chromium refuses its sandbox to root
    args: ["--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
           "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
}
