// The web build in Debian's headless Chromium, on a phone-sized touch screen (540x960 CSS pixels,
// device pixel ratio 2): the main screen's picture, a tap on Play and a swipe of real touch events
// that throw a roll onto the table, a won level kept over a reload, a hidden page that flushes the
// store to IndexedDB, a damaged save set aside, and the sounds the game schedules through Web Audio
// (heard on a throw, none while muted, suspended with the page, a page without Web Audio plays on).
// Run by CTest (label `web`):
//   node browser_test.mjs <folder with index.html and tossmark.*> <folder for screenshots>
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join } from "node:path";
import { createRequire } from "node:module";

// puppeteer-core lives in the build's node_modules (scripts/test web installs it from the lock file).
const puppeteer = createRequire(join(process.env.TOSSMARK_WEB_NODE_MODULES, "x"))("puppeteer-core");

const [siteFolder, shotFolder] = process.argv.slice(2);
const kTypes = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
const kViewport = { width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const failures = [];

function check(condition, what) {
  console.log(`${condition ? "ok  " : "FAIL"} ${what}`);
  if (!condition) failures.push(what);
}

// Serves the build (and an empty page of the same origin) on 127.0.0.1 only.
function serve() {
  const server = createServer((request, response) => {
    const path = new URL(request.url, "http://127.0.0.1").pathname;
    if (path === "/blank.html") return response.end("<!doctype html><title>blank</title>");
    try {
      const file = path === "/" ? "index.html" : path.slice(1);
      const body = readFileSync(join(siteFolder, file));
      response.writeHead(200, { "Content-Type": kTypes[extname(file)] || "application/octet-stream" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function launch(profile) {
  return puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    userDataDir: profile,
    args: ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--proxy-server=direct://"],
  });
}

// Installed in the page before the game starts: every AudioContext the page makes and every buffer
// source it starts, with the loudest sample of its buffer.
function recordWebAudio() {
  const record = { contexts: [], started: [] };
  window.tossmarkAudioRecord = record;
  if (typeof AudioContext != "function") return;
  window.AudioContext = class extends AudioContext {
    constructor(...args) {
      super(...args);
      record.contexts.push(this);
    }
  };
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (...args) {
    const samples = this.buffer ? this.buffer.getChannelData(0) : new Float32Array(0);
    let peak = 0;
    for (const sample of samples) peak = Math.max(peak, Math.abs(sample));
    record.started.push({ peak, length: samples.length });
    return start.apply(this, args);
  };
}

const audioRecord = (page) => page.evaluate(() => ({
  started: window.tossmarkAudioRecord.started,
  states: window.tossmarkAudioRecord.contexts.map((context) => context.state),
}));

async function openGame(browser, url, consoleLines, beforeStart = recordWebAudio) {
  const page = await browser.newPage();
  await page.setViewport(kViewport);
  await page.evaluateOnNewDocument(beforeStart);
  page.on("console", (message) => consoleLines.push(message.text()));
  page.on("pageerror", (error) => consoleLines.push("page error: " + error.message));
  await page.goto(url);
  return page;
}

const query = (page) => page.evaluate(() => window.tossmark.query());
const nextFrame = (page) => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));

async function waitFor(page, what, test, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const state = await query(page).catch(() => ({}));
    if (test(state)) return state;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(state)}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// Pixels of the drawing buffer, origin at the bottom left, as the game counts them.
function pixelsAt(page, points) {
  return page.evaluate((points) => {
    const source = document.getElementById("canvas");
    const copy = document.createElement("canvas");
    copy.width = source.width;
    copy.height = source.height;
    const context = copy.getContext("2d");
    context.drawImage(source, 0, 0);
    return points.map(([x, y]) => Array.from(context.getImageData(Math.round(x), source.height - 1 - Math.round(y), 1, 1).data));
  }, points);
}

const near = (p, [r, g, b], tolerance = 40) =>
  Math.abs(p[0] - r) <= tolerance && Math.abs(p[1] - g) <= tolerance && Math.abs(p[2] - b) <= tolerance;
// Buffer pixels (bottom left) to the CSS pixels (top left) that touches use.
const toCss = (x, y) => [x / kViewport.deviceScaleFactor, kViewport.height - y / kViewport.deviceScaleFactor];

// The files of the page's IndexedDB-backed folder: path -> bytes (as plain arrays).
function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/userdata");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains("FILE_DATA")) return resolve({});
      const files = {};
      const cursor = db.transaction("FILE_DATA").objectStore("FILE_DATA").openCursor();
      cursor.onsuccess = () => {
        const entry = cursor.result;
        if (!entry) { db.close(); return resolve(files); }
        if (entry.value.contents) files[entry.key] = Array.from(entry.value.contents);
        entry.continue();
      };
    };
  }));
}

function damageStoredSave(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open("/userdata");
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const transaction = db.transaction("FILE_DATA", "readwrite");
      const files = transaction.objectStore("FILE_DATA");
      const noise = new Uint8Array(8192);
      crypto.getRandomValues(noise);
      files.get("/userdata/store.sqlite").onsuccess = (event) => {
        const entry = event.target.result;
        entry.contents = noise;
        entry.timestamp = new Date();
        files.put(entry, "/userdata/store.sqlite");
        files.delete("/userdata/store.sqlite-wal");
        files.delete("/userdata/store.sqlite-shm");
      };
      transaction.oncomplete = () => { db.close(); resolve(); };
      transaction.onerror = () => reject(transaction.error);
    };
  }));
}

const contains = (bytes, text) => Buffer.from(bytes).includes(Buffer.from(text));

async function mainScreenPicture(page) {
  const state = await waitFor(page, "the main screen", (s) => s.main && s.main.ready);
  await nextFrame(page);
  await page.screenshot({ path: join(shotFolder, "web-main-screen.png") });
  check(state.screen.width === 1080 && state.screen.height === 1920, `the game's screen is 1080x1920 (${state.screen.width}x${state.screen.height})`);
  const button = state.main.playButton;
  const face = await pixelsAt(page, [0.08, 0.92].map((f) => [button.x + button.width * f, button.y + button.height * 0.5]));
  check(face.every((p) => near(p, [0xff, 0x8a, 0x3d])), `the Play button's face is orange (${JSON.stringify(face)})`);
  const label = state.main.levelLabel;
  const points = [];
  for (let y = label.y; y < label.y + label.height; y += 2) for (let x = label.x; x < label.x + label.width; x += 2) points.push([x, y]);
  const ink = (await pixelsAt(page, points)).filter((p) => near(p, [0x1e, 0x2a, 0x4a], 50)).length;
  check(ink > 50, `the level label "${state.main.levelText}" is drawn in its rectangle (${ink} dark pixels)`);
  return state;
}

// A quick upward flick across the lower screen, one touch move per frame.
async function flick(page, state) {
  const x = state.screen.width / 2;
  await page.touchscreen.touchStart(...toCss(x, 300));
  for (let step = 1; step <= 6; ++step) {
    await nextFrame(page);
    await page.touchscreen.touchMove(...toCss(x, 300 + 110 * step));
  }
  await nextFrame(page);
  await page.touchscreen.touchEnd();
}

async function throwARoll(page, state) {
  const button = state.main.playButton;
  await page.touchscreen.tap(...toCss(button.x + button.width / 2, button.y + button.height / 2));
  await waitFor(page, "the level to start after the tap on Play", (s) => s.level.activated && s.level.throwing);
  const before = (await audioRecord(page)).started.length;
  await flick(page, state);
  await waitFor(page, "the swipe to throw a roll", (s) => s.roll.thrown, 10);
  const rest = await waitFor(page, "the roll to come to rest on the table", (s) => s.roll.thrown && s.roll.onTable && s.roll.speed < 0.05);
  await nextFrame(page);
  await page.screenshot({ path: join(shotFolder, "web-play.png") });
  const [sx, sy] = rest.roll.screen;
  const around = [];
  for (let dy = -12; dy <= 12; dy += 2) for (let dx = -12; dx <= 12; dx += 2) around.push([sx + dx, sy + dy]);
  const green = (await pixelsAt(page, around)).filter((p) => p[1] > p[0] + 25 && p[1] > p[2] + 25).length;
  check(green > 6, `the roll is seen at rest where the camera puts it (${green} green pixels at ${sx.toFixed(0)},${sy.toFixed(0)})`);
  const audio = await audioRecord(page);
  const heard = audio.started.slice(before).filter((sound) => sound.peak > 0.05 && sound.length > 100);
  check(audio.states.length === 1 && audio.states[0] === "running", `the first touches start one AudioContext (${JSON.stringify(audio.states)})`);
  check(heard.length >= 2, `the throw and the landing are scheduled as sounds that are not silent (${heard.length} of ${audio.started.length - before})`);
}

// Muted, a second throw schedules nothing; the page hidden suspends the sound, shown resumes it.
async function mutedAndPaused(page, state) {
  check(await page.evaluate(() => window.tossmark.command("debug-set SoundMuted 1")), "the debug option mutes the sound");
  const before = (await audioRecord(page)).started.length;
  await waitFor(page, "the player's next throw", (s) => s.level.throwing, 30);
  await flick(page, state);
  await waitFor(page, "the muted throw's roll to land", (s) => s.roll.thrown && s.roll.onTable, 15);
  const muted = await audioRecord(page);
  check(muted.started.length === before, `nothing is scheduled while muted (${muted.started.length - before} sounds)`);
  await page.evaluate(() => window.tossmark.command("debug-set SoundMuted 0"));
  const visible = (hidden) => page.evaluate((hidden) => {
    Object.defineProperty(document, "visibilityState", { value: hidden ? "hidden" : "visible", configurable: true });
    Object.defineProperty(document, "hidden", { value: hidden, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  const contextIs = async (wanted) => {
    const end = Date.now() + 5000;
    while ((await audioRecord(page)).states[0] !== wanted && Date.now() < end) await new Promise((resolve) => setTimeout(resolve, 50));
    return (await audioRecord(page)).states[0];
  };
  await visible(true);
  check((await contextIs("suspended")) === "suspended", "a hidden page suspends the sound");
  await visible(false);
  check((await contextIs("running")) === "running", "shown again, the sound resumes");
}

// Where the page has no Web Audio the game says so once and plays on.
async function withoutWebAudio(browser, origin) {
  const lines = [];
  const page = await openGame(browser, origin + "/", lines, () => {
    delete window.AudioContext;
    delete window.webkitAudioContext;
  });
  const state = await waitFor(page, "the main screen without Web Audio", (s) => s.main && s.main.ready);
  const button = state.main.playButton;
  await page.touchscreen.tap(...toCss(button.x + button.width / 2, button.y + button.height / 2));
  await waitFor(page, "the level to start without Web Audio", (s) => s.level.activated, 20);
  const reports = lines.filter((line) => /no Web Audio/.test(line));
  check(reports.length === 1, `a page without Web Audio is reported once (${reports.length}: ${reports.join(" | ")})`);
  await page.close();
}

async function winAndReload(page) {
  const before = await query(page);
  check(page.evaluate(() => window.tossmark.command("debug FinishLevelSuccess")), "the debug option finishes the level");
  await waitFor(page, "the next level to load after the win", (s) => s.level.present && s.level.index > before.level.index && s.main.ready);
  await waitFor(page, "the won level to reach IndexedDB", (s) => !s.store.pending && s.store.writes > before.store.writes);
  await page.reload();
  const after = await waitFor(page, "the main screen after the reload", (s) => s.main && s.main.ready);
  check(after.main.levelText === "level 2", `after a won level a reload shows "level 2" (got "${after.main.levelText}")`);
}

async function hidingFlushes(page) {
  await waitFor(page, "a quiet store", (s) => !s.store.pending);
  const before = await query(page);
  // The value and the hiding in one task of the page, so no frame of the game comes between them.
  const flushed = await page.evaluate(() => {
    const taken = window.tossmark.command("store-set web-test kept-when-hidden");
    const waiting = window.tossmark.query().store.pending;
    Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    Object.defineProperty(document, "hidden", { value: true, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
    return { taken, waiting, pendingAfter: window.tossmark.query().store.pending };
  });
  check(flushed.taken && flushed.waiting, "the store takes a value, which waits for a flush");
  check(!flushed.pendingAfter, "hiding the page flushes the store at once");
  await waitFor(page, "the hidden page's flush to reach IndexedDB", (s) => s.store.writes > before.store.writes, 20);
  const files = await storedFiles(page);
  check(Object.values(files).some((bytes) => contains(bytes, "kept-when-hidden")), "IndexedDB holds the value flushed when the page was hidden");
}

async function damagedSaveIsSetAside(browser, origin) {
  const blank = await browser.newPage();
  await blank.goto(origin + "/blank.html");
  await damageStoredSave(blank);
  const lines = [];
  const page = await openGame(browser, origin + "/", lines);
  const state = await waitFor(page, "the main screen after a damaged save", (s) => s.main && s.main.ready);
  check(state.main.levelText === "level 1", `a damaged save starts the game fresh (got "${state.main.levelText}")`);
  check(lines.some((line) => /damaged/i.test(line)), "the damaged save is reported");
  await waitFor(page, "a write of the fresh store", (s) => s.store.writes > 0 && !s.store.pending, 20).catch(() => {});
  const names = Object.keys(await storedFiles(page));
  check(names.some((name) => name.includes("store.sqlite.damaged-")), `the damaged file is set aside (${names.join(", ")})`);
  await page.close();
  await blank.close();
}

const server = await serve();
const origin = `http://127.0.0.1:${server.address().port}`;
const profile = mkdtempSync(join(tmpdir(), "tossmark-chromium-"));
let browser;
try {
  browser = await launch(profile);
  const lines = [];
  const page = await openGame(browser, origin + "/?seed=9", lines);
  const state = await mainScreenPicture(page);
  await throwARoll(page, state);
  await mutedAndPaused(page, state);
  await winAndReload(page);
  await hidingFlushes(page);
  await browser.close();
  // The same profile after a browser restart: the level position is still there.
  browser = await launch(profile);
  const again = await openGame(browser, origin + "/", lines);
  const restarted = await waitFor(again, "the main screen after a browser restart", (s) => s.main && s.main.ready);
  check(restarted.main.levelText === "level 2", `a browser restart keeps "level 2" (got "${restarted.main.levelText}")`);
  await again.close();
  await damagedSaveIsSetAside(browser, origin);
  await withoutWebAudio(browser, origin);
} catch (error) {
  failures.push(String(error.stack || error));
  console.log("FAIL", error.stack || error);
} finally {
  if (browser) await browser.close().catch(() => {});
  server.close();
  rmSync(profile, { recursive: true, force: true });
}
if (failures.length > 0) {
  console.log(`${failures.length} check(s) failed`);
  process.exit(1);
}
console.log("all checks passed");
