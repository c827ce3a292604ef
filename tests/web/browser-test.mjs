// Plays the browser build in Chromium with touch, as on a phone: the title, the terms, the guest
// sign-in, the lobby, a stage where the floating joystick moves the player (with a second finger
// down on the way), then a reload that must find the saves again.
//   node tests/web/browser-test.mjs BUILD_DIR     (BUILD_DIR: build-web/apps)
// Needs playwright-core (NODE_PATH) and a chromium on PATH, or its path in QV_CHROMIUM.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { decodePng } from "./png.mjs";
import { launchChromium, serve } from "../../scripts/web/chromium.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const buildDir = process.argv[2] || join(here, "../../build-web/apps");
const artifacts = mkdtempSync(join(tmpdir(), "qv-browser-"));

// The page is laid out in CSS pixels; a phone held sideways at a pixel ratio of 2.
const viewport = { width: 640, height: 360 };
const ratio = 2;
const at = {
  titleTap: [320, 290], termsButton: [320, 290], guest: [492, 291], guideClose: [507, 216],
  start: [565, 305], firstAbility: [475, 190], joystick: [110, 270], skill: [565, 285],
};

// Grey levels of a screenshot, in device pixels.
async function grab(page, name) {
  const png = await page.screenshot({ path: join(artifacts, name + ".png") });
  const { width, height, rgb } = decodePng(png);
  const grey = new Float32Array(width * height);
  for (let i = 0; i < grey.length; i++) grey[i] = (rgb[3 * i] + rgb[3 * i + 1] + rgb[3 * i + 2]) / 3;
  return { width, height, grey };
}

function spread({ grey }) {
  let sum = 0, square = 0;
  for (const v of grey) { sum += v; square += v * v; }
  const mean = sum / grey.length;
  return Math.sqrt(square / grey.length - mean * mean);
}

function difference(a, b) {
  let total = 0;
  for (let i = 0; i < a.grey.length; i++) total += Math.abs(a.grey[i] - b.grey[i]);
  return total / a.grey.length;
}

// How far the picture moved sideways from `a` to `b` (negative: to the left), from the band of the
// world above the player, away from the HUD.
function sidewaysShift(a, b) {
  const top = Math.round(a.height * 0.3), bottom = Math.round(a.height * 0.45), most = Math.round(a.width * 0.3);
  let best = 0, bestError = Infinity;
  for (let dx = -most; dx <= most; dx++) {
    let error = 0, count = 0;
    for (let y = top; y < bottom; y += 2)
      for (let x = most; x < a.width - most; x += 2) {
        error += Math.abs(b.grey[y * a.width + x + dx] - a.grey[y * a.width + x]);
        count++;
      }
    if (error / count < bestError) { bestError = error / count; best = dx; }
  }
  return best;
}

async function tap(page, [x, y], settle = 900) {
  await page.touchscreen.tap(x, y);
  await page.waitForTimeout(settle);
}

async function touch(cdp, type, points) {
  await cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points.map(([x, y], id) => ({ x, y, id })) });
}

async function open(context, url) {
  const page = await context.newPage();
  page.on("pageerror", (error) => errors.push("page: " + error.message));
  // The page's own errors, and the game's error log (which the page writes as warnings).
  page.on("console", (message) => {
    if (message.type() === "error" || message.text().startsWith("[error]")) errors.push("console: " + message.text());
  });
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById("loading").style.display === "none", null,
                             { timeout: 120000 });
  await page.waitForTimeout(1500);
  return page;
}

async function saves(page) {
  return page.evaluate(() => {
    const out = {};
    for (const name of FS.readdir("/saves")) {
      const path = "/saves/" + name;
      if (FS.isFile(FS.stat(path).mode)) out[name] = Array.from(FS.readFile(path)).join(",");
    }
    return out;
  });
}

const errors = [];
const { server, url } = await serve(buildDir);
const browser = await launchChromium();
let failed = false;
try {
  const context = await browser.newContext({ viewport, deviceScaleFactor: ratio, hasTouch: true, isMobile: true });
  let page = await open(context, url);

  const canvas = await page.evaluate(() => [canvas.width, canvas.height]);
  assert.deepEqual(canvas, [viewport.width * ratio, viewport.height * ratio], "the canvas fills the page at the pixel ratio");
  const title = await grab(page, "1-title");
  assert.ok(spread(title) > 20, "the title is drawn");

  await tap(page, at.titleTap);
  const audio = await page.evaluate(() => AL.currentCtx ? AL.currentCtx.audioCtx.state : "no context");
  assert.equal(audio, "running", "the first touch starts the sound");
  const terms = await grab(page, "2-terms");
  for (let i = 0; i < 3; i++) await tap(page, at.termsButton);
  await tap(page, at.guest, 3000);
  await page.waitForFunction(() => Module.storageCopies > 0, null, { timeout: 20000 });
  const lobby = await grab(page, "3-lobby");
  assert.ok(difference(lobby, terms) > 10, "the guest sign-in opens the lobby");

  await tap(page, at.guideClose);
  await tap(page, at.start, 8000);
  // The stage's guide holds the game; the starting offer opens once it is closed.
  await tap(page, at.guideClose, 1500);
  await tap(page, at.firstAbility, 1500);
  const still = await grab(page, "4-stage");
  assert.ok(spread(still) > 15, "the stage is drawn");

  // The floating joystick: a finger down on the left and dragged to the right walks the player right,
  // so the camera's picture of the world slides left; a second finger on the way must not stop it.
  const cdp = await context.newCDPSession(page);
  const [jx, jy] = at.joystick;
  await touch(cdp, "touchStart", [[jx, jy]]);
  for (let step = 1; step <= 6; step++) {
    await touch(cdp, "touchMove", [[jx + step * 8, jy]]);
    await page.waitForTimeout(30);
  }
  await page.waitForTimeout(400);
  const walking = await grab(page, "5-walking");
  await touch(cdp, "touchStart", [[jx + 48, jy], at.skill]);
  await page.waitForTimeout(200);
  await touch(cdp, "touchEnd", [[jx + 48, jy]]);
  await page.waitForTimeout(900);
  const walked = await grab(page, "6-walked");
  await touch(cdp, "touchEnd", []);
  const firstShift = sidewaysShift(still, walking), secondShift = sidewaysShift(walking, walked);
  console.log(`joystick: the world slid ${firstShift} px, then ${secondShift} px after a second finger`);
  assert.ok(firstShift < -8, "the joystick moves the player");
  assert.ok(secondShift < -8, "a second finger leaves the joystick finger walking");

  // The saves reach IndexedDB: a reload finds them and the terms are not asked again.
  await page.waitForFunction(() => !Module.storageCopying, null, { timeout: 20000 });
  const before = await saves(page);
  assert.ok(Object.keys(before).length > 0, "the game saved");
  await page.close();
  page = await open(context, url);
  assert.deepEqual(await saves(page), before, "the saves read back after a reload");
  await tap(page, at.titleTap, 3000);
  const again = await grab(page, "7-after-reload");
  assert.ok(difference(again, terms) > 10, "the accepted terms are remembered");
  assert.deepEqual(errors, [], "no errors on the page");
  console.log("browser test passed");
} catch (error) {
  failed = true;
  console.error(error);
  if (errors.length) console.error("page errors:\n" + errors.join("\n"));
  console.error("screenshots kept in " + artifacts);
} finally {
  await browser.close();
  server.kill();
}
if (!failed) rmSync(artifacts, { recursive: true, force: true });
process.exit(failed ? 1 : 0);
