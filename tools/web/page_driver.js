// Driving the game in a browser page (puppeteer-core): the site served, the game waited for,
// views found through the game's own probes and tapped where a player would. Shared by the
// browser test (tests/web/play_test.js) and the frame-time tool (measure_frames.js).
"use strict";

const { spawn } = require("child_process");
const fs = require("fs");
const path = require("path");

const DESIGN = { w: 1080, h: 1920 };
const TIMEOUT = 60000;
const PHONE = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Debian's chromium headless, WebGL through its software GPU.
const CHROMIUM_ARGS = ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-gpu-sandbox", "--mute-audio"];

function fail(message) {
  throw new Error(message);
}

// tools/web/serve.py on a free port of this computer, with its options `extra`.
function startServer(site, extra = []) {
  const serve = path.join(__dirname, "serve.py");
  const child = spawn("python3", [serve, "--dir", site, "--port", "0", "--quiet", ...extra], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let out = "";
    child.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/at (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) resolve({ child, url: m[1] });
    });
    child.on("exit", (code) => reject(new Error("serve.py stopped (" + code + "): " + out)));
  });
}

async function waitReady(page) {
  await page.waitForFunction(() => window.quillmereState && ["ready", "failed"].includes(window.quillmereState.phase), {
    timeout: TIMEOUT,
  });
  const phase = await page.evaluate(() => window.quillmereState.phase);
  if (phase !== "ready") fail("the page did not start the game: " + (await page.evaluate(() => document.body.innerText)));
  // The loading screen fades out over the first frames.
  await page.waitForFunction(() => getComputedStyle(document.getElementById("loading")).display === "none", { timeout: TIMEOUT });
}

async function screenIndex(page) {
  return page.evaluate(() => Module.ccall("quillmere_probe_screen", "number", [], []));
}

async function waitScreen(page, n) {
  await page.waitForFunction((n) => Module.ccall("quillmere_probe_screen", "number", [], []) === n, { timeout: TIMEOUT }, n);
}

// The design point of a view (kind "view") or a label (kind "label") once it is shown and
// a tap there reaches its control; mapped to the page's pixels through the letterbox.
async function reachablePoint(page, kind, name, mustReach = true) {
  const handle = await page.waitForFunction(
    (kind, name, design, mustReach) => {
      const answer = Module.ccall("quillmere_probe_" + kind, "string", ["string"], [name]);
      // The same place on two frames running: a window still sliding in is not tapped yet.
      const key = kind + ":" + name;
      window.quillmereLastProbe = window.quillmereLastProbe || {};
      const settled = answer && window.quillmereLastProbe[key] === answer;
      window.quillmereLastProbe[key] = answer;
      if (!settled) return false;
      const [x, y, reach] = answer.split(" ").map(Number);
      if (mustReach && !reach) return false;
      const r = Module.canvas.getBoundingClientRect();
      const scale = Math.min(r.width / design.w, r.height / design.h);
      return { x: r.left + (r.width - design.w * scale) / 2 + x * scale, y: r.top + (r.height - design.h * scale) / 2 + y * scale };
    },
    { timeout: TIMEOUT, polling: "raf" },
    kind,
    name,
    DESIGN,
    mustReach
  );
  return handle.jsonValue();
}

// Waits until a label reading `text` is shown.
async function shown(page, text) {
  await reachablePoint(page, "label", text, false);
}

// `n` of the browser's frames: a tap is read by the game's next step.
async function frames(page, n = 2) {
  for (let i = 0; i < n; ++i) await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
}

async function tapAt(page, kind, name) {
  const p = await reachablePoint(page, kind, name);
  await page.touchscreen.tap(p.x, p.y);
  await frames(page);
}

// The slices of a word list's entry as the board cuts them: two code points each.
async function slicesOf(page, level, lang, k) {
  return page.evaluate(
    (file, k) => {
      const words = new TextDecoder().decode(FS.readFile(file)).replace(/^\uFEFF/, "").trim().split(",");
      const letters = Array.from(words[k].toUpperCase());
      const out = [];
      for (let i = 0; i < letters.length; i += 2) out.push(letters.slice(i, i + 2).join(""));
      return out;
    },
    "/assets/levels/level_" + level + "/text/" + lang + ".txt",
    k
  );
}

// puppeteer-core from the web cache that ./test fills (tools/setup/packages.sh).
function loadPuppeteer() {
  const cache = process.env.QUILLMERE_WEB_CACHE || path.join(process.env.XDG_CACHE_HOME || path.join(process.env.HOME, ".cache"), "quillmere-web");
  const where = path.join(cache, "node", "node_modules", "puppeteer-core");
  return require(fs.existsSync(where) ? where : "puppeteer-core");
}

module.exports = {
  DESIGN,
  TIMEOUT,
  PHONE,
  CHROMIUM_ARGS,
  fail,
  startServer,
  waitReady,
  screenIndex,
  waitScreen,
  reachablePoint,
  shown,
  frames,
  tapAt,
  slicesOf,
  loadPuppeteer,
};
