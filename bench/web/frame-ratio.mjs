// Times the browser build's stage frame against a clear-only frame in the same page, in headless
// Chromium: the bot plays (?autoplay), and once the stage has run for a while the frames are timed in
// turns: three game frames, then one frame in which the game is skipped and the canvas is only cleared.
// Each timed frame ends with a one-pixel read, so the drawing it asked for is finished when the clock
// stops. Prints the medians and their ratio.
//   node bench/web/frame-ratio.mjs BUILD_DIR     (BUILD_DIR: build-web/apps)
// Needs playwright-core (NODE_PATH) and a chromium on PATH, or its path in QV_CHROMIUM.
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { launchChromium, serve } from "../../scripts/web/chromium.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const buildDir = process.argv[2] || join(here, "../../build-web/apps");
const stageScene = "Map01";
const settleSeconds = Number(process.env.QV_SETTLE_SECONDS || 8);  // the first waves come in
const timedFrames = Number(process.env.QV_FRAMES || 400);
const viewport = { width: 1280, height: 720 };

// Runs in the page: wraps the game's main loop and collects frame times.
function timeFrames(count) {
  return new Promise((resolve) => {
    const gl = GLctx;  // the game's WebGL context
    const pixel = new Uint8Array(4);
    const finish = () => gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
    const game = [], clear = [];
    let frame = 0, start = 0;
    Module.preMainLoop = () => {
      if (frame % 4 === 3) {
        // The clear-only frame: the game waits a frame, the canvas is cleared and read back.
        const t0 = performance.now();
        gl.bindFramebuffer(gl.FRAMEBUFFER, null);
        gl.clearColor(0, 0, 0, 1);
        gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
        finish();
        clear.push(performance.now() - t0);
        ++frame;
        return false;
      }
      start = performance.now();
      return true;
    };
    Module.postMainLoop = () => {
      finish();
      game.push(performance.now() - start);
      if (++frame < count) return;
      Module.preMainLoop = Module.postMainLoop = undefined;
      resolve({ game, clear, scene: Module.sceneName });
    };
  });
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

const { server, url } = await serve(buildDir);
const browser = await launchChromium();
try {
  const page = await browser.newPage({ viewport });
  page.on("pageerror", (error) => console.error("page error: " + error.message));
  await page.goto(url + "?autoplay&seed=1&lang=en");
  await page.waitForFunction((scene) => window.Module && Module.sceneName === scene, stageScene, { timeout: 180000 });
  await page.waitForTimeout(settleSeconds * 1000);
  const { game, clear, scene } = await page.evaluate(timeFrames, timedFrames);
  if (scene !== stageScene) throw new Error("the bot left the stage while the frames were timed (" + scene + ")");
  const gameMs = median(game), clearMs = median(clear);
  console.log(`browser stage frame (${viewport.width}x${viewport.height}, ${game.length} frames): median ${gameMs.toFixed(2)} ms`);
  console.log(`clear-only frame (${clear.length} frames): median ${clearMs.toFixed(2)} ms`);
  console.log(`vs_clear ${(gameMs / clearMs).toFixed(1)}x`);
} finally {
  await browser.close();
  server.kill();
}
