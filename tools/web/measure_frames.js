// Frame times of the web version on a phone (390 x 844 CSS pixels at density 3, touch) in
// headless Chromium, over the board's busy stretches, for each way of drawing:
//   appear   level 1's board opening, its tiles' appear clips (and the rules window's)
//   wrong    a wrong entry: the field's shake and flash
//   shuffle  the free shuffle: the grid's tiles turned as they change places
//   word     a word spelt by touch: the taps, its tiles flying, then the grid's glide
//   still    the board at rest, drawn again on every frame (?frames=redraw): a whole frame
// A frame's step is what the page's frame report counts (the game's step, and for WebGL the
// GPU finishing it). Figures are of drawn frames only; "interval" is the time between the
// browser's frames, 16.7 ms when none is missed. A second table splits the step of each
// stretch's slowest frames (the p95 and above, drawn in software) into the drawing in
// memory, the put on the canvas (putImageData) and the rest of the game's step.
//
//   node tools/web/measure_frames.js [--site build/web] [--chromium /usr/bin/chromium]
//        [--rounds 3] [--draw webgl,software] [--out DIR] [--json FILE] [--query "&name=value"]
// --query is added to the page's address (a switch of a build being tried; "&threads=0" runs
// the one-thread build where the page could run the threaded one); --out keeps a
// phone screenshot of each way's board (board-<draw>.png) for a look; --json writes the
// figures with every drawn frame's step, in order.
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const drive = require("./page_driver.js");

const args = { site: "build/web", chromium: "/usr/bin/chromium", rounds: "3", draw: "webgl,software", query: "" };
for (let i = 2; i < process.argv.length; i += 2) {
  const key = process.argv[i].replace(/^--/, "");
  if (!(key in args) && !["out", "json"].includes(key)) {
    console.error("measure_frames.js: unknown option " + process.argv[i]);
    process.exit(2);
  }
  if (process.argv[i + 1] === undefined) {
    console.error("measure_frames.js: " + process.argv[i] + " needs a value");
    process.exit(2);
  }
  args[key] = process.argv[i + 1];
}
const ROUNDS = Number(args.rounds);
if (!Number.isInteger(ROUNDS) || ROUNDS < 1 || ROUNDS > 9) {
  console.error("measure_frames.js: --rounds takes 1 to 9 (level 1 has ten words to spell)");
  process.exit(2);
}
const DRAWS = args.draw.split(",");
for (const d of DRAWS)
  if (!["webgl", "software"].includes(d)) {
    console.error("measure_frames.js: --draw takes webgl and/or software, not " + d);
    process.exit(2);
  }
if (!fs.existsSync(path.join(args.site, "index.html"))) {
  console.error("measure_frames.js: no web version in " + args.site + " (tools/web/build.sh builds it)");
  process.exit(2);
}
const SEED = "7";
const LEVEL = 0; // level 1's files
const LANG = "en";

// The frames the game recorded since the last read: [{step, interval, drew, drawing, put}],
// the last two being parts of a software frame's step (0 for WebGL).
async function takeFrames(page) {
  const text = await page.evaluate(() => Module.ccall("quillmere_probe_frames", "string", [], []));
  return text
    .split("\n")
    .filter(Boolean)
    .map((line) => {
      const [step, interval, drew, drawing, put] = line.split(" ").map(Number);
      return { step, interval, drew: drew === 1, drawing: drawing || 0, put: put || 0 };
    });
}

// Frames from now until the board is still (a quarter second without drawing) or `most`
// seconds have gone by, added to `into`.
async function untilStill(page, into, most = 4) {
  const end = Date.now() + most * 1000;
  for (;;) {
    await drive.frames(page, 10);
    into.push(...(await takeFrames(page)));
    const tail = into.slice(-15);
    if ((tail.length === 15 && tail.every((f) => !f.drew)) || Date.now() > end) return into;
  }
}

// A stretch: what `act` does and the frames after it until the board is still.
async function stretch(page, act) {
  await takeFrames(page);
  const frames = [];
  await act(frames);
  frames.push(...(await takeFrames(page)));
  return untilStill(page, frames);
}

async function wordList(page) {
  return page.evaluate(
    (file) => new TextDecoder().decode(FS.readFile(file)).replace(/^\uFEFF/, "").trim().split(","),
    "/assets/levels/level_" + LEVEL + "/text/" + LANG + ".txt"
  );
}

async function tapSlices(page, slices) {
  for (const s of slices) await drive.tapAt(page, "label", s);
}

async function openBoard(page) {
  await drive.tapAt(page, "view", "LContent/LevelButton");
  await drive.waitScreen(page, 2);
}

let current = null; // the page measured, for a screenshot when a step fails
const builds = new Set(); // the game's builds the pages ran ("threads", "one-thread")

async function newPage(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  current = page;
  page.on("pageerror", (e) => console.log("page error: " + e.message));
  await page.emulate({ viewport: drive.PHONE, userAgent: await browser.userAgent() });
  await page.goto(url);
  await drive.waitReady(page);
  builds.add(await page.evaluate(() => window.quillmereState.build));
  return { context, page };
}

// To level 1's board through the language, start and level screens, measuring its opening.
async function toBoard(page, samples) {
  await drive.tapAt(page, "label", "English");
  await drive.waitScreen(page, 3);
  await drive.tapAt(page, "view", "Play");
  await drive.waitScreen(page, 1);
  await measureOpening(page, samples);
}

// The board opening; then its rules window, shown at every opening, closed.
async function measureOpening(page, samples) {
  samples.appear.push(...(await stretch(page, () => openBoard(page))));
  await drive.tapAt(page, "view", "Board/reglamentwindow/Card/Body/OkButton");
  await untilStill(page, []);
}

async function measureDraw(browser, base, draw) {
  const query = "?nosw&noads&seed=" + SEED + (draw === "webgl" ? "&draw=webgl" : "") + args.query;
  const samples = { appear: [], wrong: [], shuffle: [], word: [], still: [] };
  const { context, page } = await newPage(browser, base + query + "&frames");
  await toBoard(page, samples);
  if (args.out) await page.screenshot({ path: path.join(args.out, "board-" + draw + ".png") });
  const words = await wordList(page);
  const slices = [];
  for (let k = 0; k < words.length; ++k) slices.push(await drive.slicesOf(page, LEVEL, LANG, k));
  for (let round = 0; round < ROUNDS; ++round) {
    // Wrong: the longest unsolved word's slices backwards, as long as it and spelling none.
    let longest = -1;
    for (let k = round; k < words.length; ++k)
      if (slices[k].length > 1 && slices[k].join("") !== [...slices[k]].reverse().join("") && (longest < 0 || words[k].length > words[longest].length))
        longest = k;
    if (longest >= 0) {
      samples.wrong.push(...(await stretch(page, () => tapSlices(page, [...slices[longest]].reverse()))));
      await drive.tapAt(page, "view", "Board/FieldBox/Body/ClearButton");
      await untilStill(page, []);
    }
    await drive.tapAt(page, "view", "Board/BottomBar/HintButton");
    await untilStill(page, []);
    samples.shuffle.push(...(await stretch(page, () => drive.tapAt(page, "view", "Offer2"))));
    samples.word.push(...(await stretch(page, () => tapSlices(page, slices[round]))));
    // The board opened again from the level list.
    await drive.tapAt(page, "view", "Board/Header/BackButton");
    await drive.waitScreen(page, 1);
    await untilStill(page, []);
    await measureOpening(page, samples);
  }
  await context.close();

  // The board at rest, every frame drawn whole.
  const still = await newPage(browser, base + query + "&frames=redraw");
  await toBoard(still.page, { appear: [] });
  await takeFrames(still.page);
  await drive.frames(still.page, 120 * ROUNDS);
  samples.still.push(...(await takeFrames(still.page)));
  await still.context.close();
  return samples;
}

const round = (x) => Math.round(x * 100) / 100;
const meanOf = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;

// Where the slowest twentieth of the drawn frames (those at the p95 and above) spend their
// step: drawing the frame in memory, putting it on the canvas, and the rest of the game's
// step (clips, layout, the draw list).
function slowestSplit(drawn) {
  const slow = [...drawn].sort((a, b) => b.step - a.step).slice(0, Math.floor(drawn.length / 20) + 1);
  const mean = (key) => meanOf(slow.map((f) => f[key]));
  const split = { frames: slow.length };
  for (const key of ["step", "drawing", "put"]) split[key] = round(mean(key));
  split.rest = round(mean("step") - mean("drawing") - mean("put"));
  return split;
}

function figures(frames) {
  const steps = frames.filter((f) => f.drew).map((f) => f.step).sort((a, b) => a - b);
  const intervals = frames.map((f) => f.interval);
  if (!steps.length) return { drawn: 0, frames: frames.length };
  return {
    drawn: steps.length,
    frames: frames.length,
    mean: round(steps.reduce((a, b) => a + b, 0) / steps.length),
    p95: round(steps[Math.min(steps.length - 1, Math.ceil(steps.length * 0.95) - 1)]),
    worst: round(steps[steps.length - 1]),
    overBudget: steps.filter((s) => s > 16.7).length,
    intervalMean: round(meanOf(intervals)),
    slowest: slowestSplit(frames.filter((f) => f.drew)),
    steps: frames.filter((f) => f.drew).map((f) => f.step), // in the order drawn
  };
}

// The machine's load (1, 5 and 15 minutes): the figures move with it more than with most changes.
const loadAtStart = os.loadavg().map((x) => x.toFixed(1)).join(" ");

async function main() {
  const puppeteer = drive.loadPuppeteer();
  if (args.out) fs.mkdirSync(args.out, { recursive: true });
  const server = await drive.startServer(args.site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quillmere-measure-"));
  const browser = await puppeteer.launch({ executablePath: args.chromium, headless: true, userDataDir: profile, args: drive.CHROMIUM_ARGS });
  const result = {};
  try {
    for (const draw of DRAWS) {
      const samples = await measureDraw(browser, server.url, draw);
      result[draw] = {};
      for (const [name, frames] of Object.entries(samples)) result[draw][name] = figures(frames);
    }
  } catch (e) {
    if (args.out && current) await current.screenshot({ path: path.join(args.out, "failure.png") }).catch(() => {});
    throw e;
  } finally {
    await browser.close();
    server.child.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  const load = os.loadavg().map((x) => x.toFixed(1)).join(" ");
  console.log("step times of drawn frames, ms (" + ROUNDS + " rounds; phone 390x844 at density 3; the " + [...builds].join(" and ") +
    " build; load " + loadAtStart + " at the start, " + load + " at the end)");
  console.log("draw      stretch   drawn   mean    p95  worst  >16.7  interval");
  for (const [draw, stretches] of Object.entries(result))
    for (const [name, f] of Object.entries(stretches))
      console.log(
        [draw.padEnd(9), name.padEnd(8), String(f.drawn).padStart(6), ...[f.mean, f.p95, f.worst].map((x) => String(x ?? "-").padStart(6)),
          String(f.overBudget ?? "-").padStart(6), String(f.intervalMean ?? "-").padStart(9)].join(" ")
      );
  console.log("\nthe slowest twentieth of drawn frames, mean ms: step = drawing + put + the rest");
  console.log("draw      stretch   frames   step drawing    put   rest");
  for (const [draw, stretches] of Object.entries(result))
    for (const [name, f] of Object.entries(stretches)) {
      if (!f.slowest) continue;
      const s = f.slowest;
      console.log([draw.padEnd(9), name.padEnd(8), String(s.frames).padStart(6), ...[s.step, s.drawing, s.put, s.rest].map((x) => String(x).padStart(6))].join(" "));
    }
  if (args.json) fs.writeFileSync(args.json, JSON.stringify(result, null, 2));
}

main().catch((e) => {
  console.error("measure_frames.js: " + (e && e.stack ? e.stack : e));
  process.exit(1);
});
