// The web version played in headless Chromium (Debian's, driven by puppeteer-core) on a
// phone: the tap script of first-word.taps by touch, a reload that finds the progress kept,
// the save file compared with the desktop game's after the same taps, a start without a
// connection, a browser without WebAssembly SIMD told so, and screenshots of a phone and a
// desktop window. Waits on the game's own state (screen index, views reachable, saves
// stored), never on fixed sleeps.
//
//   node play_test.js --site DIR --chromium PATH --twin PATH --save-tool PATH --out DIR
"use strict";

const { execFileSync } = require("child_process");
const zlib = require("zlib");
const fs = require("fs");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { TIMEOUT, PHONE, CHROMIUM_ARGS, fail, startServer, waitReady, screenIndex, waitScreen, reachablePoint, shown, frames, tapAt, slicesOf } =
  require("../../tools/web/page_driver.js");

const args = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
for (const need of ["site", "chromium", "twin", "save-tool", "out"]) {
  if (!args[need]) {
    console.error("play_test.js: --" + need + " is missing");
    process.exit(2);
  }
}
const SEED = "7";
const SCRIPT = path.join(__dirname, "first-word.taps");
fs.mkdirSync(args.out, { recursive: true });

// Every response's bytes on the wire, by URL, from the browser's own network log.
async function watchNetwork(page) {
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  const urls = new Map();
  const log = [];
  cdp.on("Network.responseReceived", (e) => urls.set(e.requestId, { url: e.response.url, fromSW: e.response.fromServiceWorker }));
  cdp.on("Network.loadingFinished", (e) => {
    const r = urls.get(e.requestId);
    if (r) log.push({ url: r.url, bytes: e.encodedDataLength, fromSW: r.fromSW });
  });
  return log;
}
function bytesOf(log, from, test) {
  return log.slice(from).filter((r) => test(r.url)).reduce((n, r) => n + r.bytes, 0);
}

// ---- the game in the page -------------------------------------------------------------------

// The canvas holds a pixel for every device pixel it covers: a game drawn at the page's CSS
// size and stretched would show soft text on a phone.
async function checkFullDensity(page) {
  const c = await page.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { w: Module.canvas.width, h: Module.canvas.height, cssW: r.width, cssH: r.height, dpr: devicePixelRatio };
  });
  const near = (px, css) => Math.abs(px - css * c.dpr) <= 1;
  if (!near(c.w, c.cssW) || !near(c.h, c.cssH))
    fail("the canvas is " + c.w + "x" + c.h + " pixels for " + c.cssW + "x" + c.cssH + " CSS pixels at density " + c.dpr);
}

// A canvas cleared behind the game's back (its size set again, as a page may on a resize)
// shows the game again on the next frame, though only part of a frame changes at a time.
async function checkRedrawnAfterClear(page) {
  await page.evaluate(() => {
    Module.canvas.width = Module.canvas.width;
  });
  await frames(page, 2);
  const alphas = await page.evaluate(() => {
    const c = Module.canvas;
    const ctx = c.getContext("2d");
    return [[0, 0], [c.width - 1, 0], [c.width >> 1, c.height >> 1], [0, c.height - 1], [c.width - 1, c.height - 1]].map(
      ([x, y]) => ctx.getImageData(x, y, 1, 1).data[3]
    );
  });
  if (alphas.some((a) => a !== 255)) fail("after the canvas was cleared the game's frame is missing (alpha " + alphas + ")");
}

// Stamps the served site with a new version, as a new build would be: its worker and its
// site.json (and their compressed copies) change.
async function newBuild(site) {
  const json = JSON.parse(fs.readFileSync(path.join(site, "site.json"), "utf8"));
  const old = json.version;
  const next = old + "n";
  json.version = next;
  const write = (name, text) => {
    fs.writeFileSync(path.join(site, name), text);
    fs.writeFileSync(path.join(site, name + ".gz"), zlib.gzipSync(text));
  };
  write("site.json", JSON.stringify(json));
  write("sw.js", fs.readFileSync(path.join(site, "sw.js"), "utf8").replace('"' + old + '"', '"' + next + '"'));
  return next;
}

async function waitUntil(test, what) {
  for (const end = Date.now() + TIMEOUT; Date.now() < end; await new Promise((r) => setTimeout(r, 50))) if (test()) return;
  fail("timed out waiting for " + what);
}

// Taps a button that opens the browser's file chooser, and picks `file` in it.
async function pick(page, button, file) {
  const chooser = page.waitForFileChooser({ timeout: TIMEOUT });
  await tapAt(page, "view", button);
  await (await chooser).accept([file]);
}

async function waitSaved(page) {
  await page.waitForFunction(() => window.quillmereState.writes > 0 && window.quillmereState.stored === window.quillmereState.writes, {
    timeout: TIMEOUT,
  });
}

let step = "starting";
let failPage = null;

async function runScript(page) {
  const lines = fs.readFileSync(SCRIPT, "utf8").split("\n");
  for (const line of lines) {
    if (!line || line.startsWith("#")) continue;
    const [op, ...rest] = line.split(" ");
    const arg = rest.join(" ");
    step = line;
    if (op === "label" || op === "tap") await tapAt(page, op === "label" ? "label" : "view", arg);
    else if (op === "screen")
      await page.waitForFunction((n) => Module.ccall("quillmere_probe_screen", "number", [], []) === n, { timeout: TIMEOUT }, Number(arg));
    else if (op === "word") {
      const [level, lang, k] = rest;
      for (const slice of await slicesOf(page, level, lang, Number(k))) {
        step = line + " (slice " + slice + ")";
        await tapAt(page, "label", slice);
      }
    } else if (op === "saved") await waitSaved(page);
    else fail("unknown step " + line);
  }
}

function dump(file) {
  return execFileSync(args["save-tool"], ["dump", file], { encoding: "utf8" });
}

async function pageSave(page) {
  const bytes = await page.evaluate(() => {
    const b = Module.quillmereSaveFile();
    return b ? Array.from(b) : null;
  });
  if (!bytes) fail("the page holds no save file");
  return Buffer.from(bytes);
}

// What a phone downloads, on the wire, without the service worker in the way (its answers
// carry no transfer sizes): the first screen, the level list's pictures (fetched while the
// start screen shows), and each of the first three levels' pictures.
async function measure(browser, base, report) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  failPage = page;
  await page.emulate({
    viewport: PHONE,
    userAgent: await browser.userAgent(),
  });
  const net = await watchNetwork(page);
  await page.goto(base + "?nosw&seed=" + SEED + "&noads");
  await waitReady(page);
  report.firstScreenBytes = bytesOf(net, 0, () => true);
  report.firstFrameMs = Math.round(await page.evaluate(() => window.quillmereState.firstFrameMs));
  // A phone's first screen comes in well under 3 MB: the level pictures stay out of it.
  if (report.firstScreenBytes > 3 * 1024 * 1024) fail("the first screen took " + report.firstScreenBytes + " bytes, more than 3 MB");
  const pictures = await page.evaluate(() => new TextDecoder().decode(FS.readFile("/assets/pictures.txt")).trim().split("\n"));
  // Bytes by file, wherever the game or the test asked for it first.
  const fetchAll = async (list) => {
    await page.evaluate((list) => Module.quillmereFetch(list.map((p) => "/assets/" + p)), list);
    await page.waitForFunction(
      (list) =>
        list.every((p) => {
          try {
            FS.stat("/assets/" + p);
            return true;
          } catch (e) {
            return false;
          }
        }),
      { timeout: TIMEOUT, polling: 100 },
      list
    );
    await frames(page, 2);
    const wanted = new Set(list.map((p) => base + "assets/" + p));
    return bytesOf(net, 0, (u) => wanted.has(u));
  };
  // The level list's: the start screen asks for them as it opens.
  await tapAt(page, "label", "English");
  await page.waitForFunction(() => Module.ccall("quillmere_probe_screen", "number", [], []) === 3, { timeout: TIMEOUT });
  report.levelListBytes = await fetchAll(pictures.filter((p) => /\/00-/.test(p)));
  report.levelBytes = {};
  for (const level of [0, 1, 2])
    report.levelBytes["level " + (level + 1)] = await fetchAll(pictures.filter((p) => p.startsWith("levels/level_" + level + "/")));
  await context.close();
}

async function main() {
  // A copy, so that a new build can be put in its place while the page runs.
  const site = path.join(args.out, "site");
  fs.cpSync(args.site, site, { recursive: true });
  const server = await startServer(site);
  const profile = fs.mkdtempSync(path.join(args.out, "profile-"));
  const browser = await puppeteer.launch({
    executablePath: args.chromium,
    headless: true,
    userDataDir: profile,
    args: CHROMIUM_ARGS,
  });
  const report = {};
  try {
    step = "measuring";
    await measure(browser, server.url, report);
    const page = await browser.newPage();
    failPage = page;
    page.on("console", (m) => {
      if (m.type() === "error" || m.type() === "warn") console.log("page " + m.type() + ": " + m.text());
    });
    page.on("pageerror", (e) => console.log("page error: " + e.message));
    await page.emulate({
      viewport: PHONE,
      userAgent: await browser.userAgent(),
    });
    const url = server.url + "?seed=" + SEED + "&noads";

    // A first visit, kept for offline play by the service worker. The server isolates the
    // page, so it runs the threaded build.
    await page.goto(url);
    await waitReady(page);
    if ((await screenIndex(page)) !== 0) fail("a new player starts on the language screen");
    const build = await page.evaluate(() => [window.crossOriginIsolated, window.quillmereState.build]);
    if (build[0] !== true || build[1] !== "threads") fail("an isolated page on this computer runs the " + build[1] + " build (isolated: " + build[0] + ")");
    await checkFullDensity(page);
    await page.screenshot({ path: path.join(args.out, "phone-language.png") });

    await runScript(page);
    await shown(page, "solved 1 of 10");
    await frames(page, 60); // the solved word's tiles leave the grid
    await page.screenshot({ path: path.join(args.out, "phone-board.png") });
    await checkRedrawnAfterClear(page);

    // The same taps in the desktop game: the same record.
    const twinDir = fs.mkdtempSync(path.join(args.out, "desktop-"));
    execFileSync(args.twin, ["--data-dir", twinDir, "--seed", SEED, "--script", SCRIPT], { stdio: "inherit" });
    const desktopFile = path.join(twinDir, "quillmere.brenholt");
    const webFile = path.join(args.out, "web.brenholt");
    fs.writeFileSync(webFile, await pageSave(page));
    const desktopDump = dump(desktopFile);
    const webDump = dump(webFile);
    if (webDump !== desktopDump) fail("the page's save differs from the desktop game's:\npage:\n" + webDump + "\ndesktop:\n" + desktopDump);
    if (!JSON.parse(webDump).indexSolvedWords[0].includes(0)) fail("the first word is not recorded as solved");
    report.sameBytesAsDesktop = Buffer.compare(fs.readFileSync(webFile), fs.readFileSync(desktopFile)) === 0;

    step = "reload";
    // A reload continues the game: straight to the start screen, the word still solved.
    await page.reload();
    await waitReady(page);
    await page.waitForFunction(() => Module.ccall("quillmere_probe_screen", "number", [], []) === 3, { timeout: TIMEOUT });
    if (dump(webFile) !== dump((fs.writeFileSync(webFile + ".reloaded", await pageSave(page)), webFile + ".reloaded")))
      fail("the save changed across the reload");
    await tapAt(page, "view", "Play");
    await page.waitForFunction(() => Module.ccall("quillmere_probe_screen", "number", [], []) === 1, { timeout: TIMEOUT });
    await tapAt(page, "view", "LContent/LevelButton");
    await page.waitForFunction(() => Module.ccall("quillmere_probe_screen", "number", [], []) === 2, { timeout: TIMEOUT });
    await shown(page, "solved 1 of 10");

    step = "offline";
    // Without a connection the game still starts, from what the service worker kept.
    await page.setOfflineMode(true);
    await page.reload();
    await waitReady(page);
    await page.waitForFunction(() => Module.ccall("quillmere_probe_screen", "number", [], []) === 3, { timeout: TIMEOUT });
    // The kept answers carry the isolation's headers: offline, the page runs the same build.
    if ((await page.evaluate(() => window.quillmereState.build)) !== "threads") fail("offline, the page lost its isolation");
    await tapAt(page, "view", "Play");
    await tapAt(page, "view", "LContent/LevelButton");
    await page.waitForFunction(() => Module.ccall("quillmere_probe_screen", "number", [], []) === 2, { timeout: TIMEOUT });
    await shown(page, "solved 1 of 10");
    await tapAt(page, "view", "Board/reglamentwindow/Card/Body/OkButton");
    await frames(page, 30);
    await page.screenshot({ path: path.join(args.out, "phone-board-offline.png") });
    await page.setOfflineMode(false);

    step = "save file menu";
    // The save file handed out, a damaged one refused, another device's taken up.
    await page.reload();
    await waitReady(page);
    await waitScreen(page, 3);
    const before = await pageSave(page);
    const downloads = fs.mkdtempSync(path.join(args.out, "downloads-"));
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    await tapAt(page, "view", "SaveFileButton");
    await tapAt(page, "view", "DownloadButton");
    const downloaded = path.join(downloads, "quillmere.brenholt");
    await waitUntil(() => fs.existsSync(downloaded) && fs.statSync(downloaded).size === before.length, "the download");
    if (Buffer.compare(fs.readFileSync(downloaded), before) !== 0) fail("the downloaded save is not the page's save");

    const damaged = path.join(args.out, "damaged.brenholt");
    fs.writeFileSync(damaged, before.subarray(0, before.length / 2));
    await pick(page, "LoadButton", damaged);
    await shown(page, "This file is damaged or is not a Quillmere save. Your progress is unchanged.");
    if (Buffer.compare(await pageSave(page), before) !== 0) fail("a refused file changed the save");

    const record = JSON.parse(dump(webFile));
    record.languageCount = 2;
    record.coins = 999;
    record.progress_ended_levels[2] = 7;
    const other = path.join(args.out, "other-device.brenholt");
    execFileSync(args["save-tool"], ["write", "-", other], { input: JSON.stringify(record) });
    await pick(page, "LoadButton", other);
    await shown(page, "Сохранение загружено. С возвращением!");
    await waitScreen(page, 3);
    await waitSaved(page);
    if (Buffer.compare(await pageSave(page), fs.readFileSync(other)) !== 0) fail("the loaded save is not in place");
    const backup = await page.evaluate(() => Array.from(FS.readFile("/home/web_user/.local/share/quillmere/quillmere.brenholt.backup")));
    if (Buffer.compare(Buffer.from(backup), before) !== 0) fail("the replaced save was not kept as the backup");
    await frames(page, 20);
    await page.screenshot({ path: path.join(args.out, "phone-save-loaded.png") });
    await page.reload();
    await waitReady(page);
    await waitScreen(page, 3);
    if (Buffer.compare(await pageSave(page), fs.readFileSync(other)) !== 0) fail("the loaded save did not survive a reload");

    step = "a new build";
    // A new build replaces the old one at the next visit, and is kept whole for offline play.
    const next = await newBuild(site);
    await page.reload();
    await waitReady(page);
    await page.waitForFunction((v) => window.quillmereState.version === v, { timeout: TIMEOUT }, next);
    await page.waitForFunction(
      async (v) => {
        const names = await caches.keys();
        if (names.length !== 1 || names[0] !== "quillmere-" + v) return false;
        const cache = await caches.open(names[0]);
        const build = window.quillmereState.build === "threads" ? "threads/" : "";
        const files = ["quillmere.wasm", "quillmere.data", "quillmere.js"].concat(build ? ["quillmere.worker.js"] : []);
        for (const f of files) if (!(await cache.match(build + f + "?v=" + v))) return false;
        return true;
      },
      { timeout: TIMEOUT, polling: 200 },
      next
    );
    await page.setOfflineMode(true);
    await page.reload();
    await waitReady(page);
    await waitScreen(page, 3);
    if ((await page.evaluate(() => window.quillmereState.version)) !== next) fail("offline, the old build came back");
    await page.setOfflineMode(false);

    step = "desktop viewport";
    // A desktop window: the same game letterboxed into a wide tab on a dense screen, drawn
    // through WebGL (the phone above drew in software), clicked to the level list.
    const desk = await browser.newPage();
    failPage = desk;
    await desk.setViewport({ width: 1280, height: 800, deviceScaleFactor: 2 });
    await desk.goto(url + "&draw=webgl");
    await waitReady(desk);
    await checkFullDensity(desk);
    await desk.waitForFunction(() => Module.ccall("quillmere_probe_screen", "number", [], []) === 3, { timeout: TIMEOUT });
    await desk.mouse.click(...Object.values(await reachablePoint(desk, "view", "Play")));
    await desk.waitForFunction(() => Module.ccall("quillmere_probe_screen", "number", [], []) === 1, { timeout: TIMEOUT });
    await reachablePoint(desk, "view", "LContent/LevelButton", false);
    await frames(desk, 30);
    await desk.screenshot({ path: path.join(args.out, "desktop-levels.png") });

    step = "a page not isolated";
    // Served without the isolation headers (as on a phone over plain http), the page has no
    // shared memory: it runs the one-thread build, to the board.
    const plainServer = await startServer(site, ["--no-isolation"]);
    try {
      const plain = await (await browser.createBrowserContext()).newPage();
      failPage = plain;
      await plain.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
      await plain.goto(plainServer.url + "?nosw&seed=" + SEED + "&noads");
      await waitReady(plain);
      const plainBuild = await plain.evaluate(() => [window.crossOriginIsolated, window.quillmereState.build]);
      if (plainBuild[0] !== false || plainBuild[1] !== "one-thread") fail("a page not isolated runs the " + plainBuild[1] + " build");
      await tapAt(plain, "label", "English");
      await waitScreen(plain, 3);
      await tapAt(plain, "view", "Play");
      await waitScreen(plain, 1);
      await tapAt(plain, "view", "LContent/LevelButton");
      await waitScreen(plain, 2);
      await frames(plain, 30);
      await plain.screenshot({ path: path.join(args.out, "phone-board-one-thread.png") });
    } finally {
      plainServer.child.kill();
    }

    step = "a threaded build whose workers cannot start";
    // Its worker script missing: the page runs the one-thread build and plays, rather than
    // staying on its loading bar.
    const broken = path.join(args.out, "site-without-worker");
    fs.cpSync(site, broken, { recursive: true });
    for (const f of fs.readdirSync(path.join(broken, "threads")))
      if (f.startsWith("quillmere.worker.js")) fs.rmSync(path.join(broken, "threads", f));
    const brokenServer = await startServer(broken);
    try {
      const stuck = await (await browser.createBrowserContext()).newPage();
      failPage = stuck;
      await stuck.emulate({ viewport: PHONE, userAgent: await browser.userAgent() });
      await stuck.goto(brokenServer.url + "?nosw&seed=" + SEED + "&noads");
      await waitReady(stuck);
      const stuckBuild = await stuck.evaluate(() => window.quillmereState.build);
      if (stuckBuild !== "one-thread") fail("with its workers missing, the page runs the " + stuckBuild + " build");
      await tapAt(stuck, "label", "English");
      await waitScreen(stuck, 3);
    } finally {
      brokenServer.child.kill();
    }

    step = "a browser without SIMD";
    // A browser too old for the game's code is told so, not left on a stuck loading bar.
    const old = await (await browser.createBrowserContext()).newPage();
    failPage = old;
    await old.evaluateOnNewDocument(() => {
      WebAssembly.validate = () => false;
    });
    await old.goto(url);
    await old.waitForFunction(() => window.quillmereState && window.quillmereState.phase === "failed", { timeout: TIMEOUT });
    const note = await old.evaluate(() => document.getElementById("loading-note").textContent);
    if (!/WebAssembly SIMD/.test(note)) fail("a browser without SIMD was told: " + note);
  } catch (e) {
    if (failPage) await failPage.screenshot({ path: path.join(args.out, "failure.png") }).catch(() => {});
    throw e;
  } finally {
    await browser.close();
    server.child.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  console.log("web test report: " + JSON.stringify(report));
}

main().catch((e) => {
  console.error("web test failed at step \"" + step + "\": " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
