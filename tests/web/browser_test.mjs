// The web build in Debian's headless Chromium, on a phone-sized touch screen (540x960 CSS pixels,
// device pixel ratio 2): the main screen's picture, the debug panel opened by F1 and by three
// fingers and a level won from it, a tap on Play and a swipe of real touch events that throw a roll
// onto the table, the sounds the game schedules through Web Audio (none while muted, heard on a
// throw once unmuted, suspended with the page, a page without Web Audio plays on), vibration (and a
// browser without it), a won level kept over a reload, a hidden page that flushes the store to
// IndexedDB, bundles fetched through the game's web client (a good one, a garbage answer, one over
// the size cap), and a damaged save set aside. Run by CTest:
//   node browser_test.mjs <folder with index.html and tossmark.*> <folder for screenshots>
//                         <folder with the packed test bundle>
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, extname, join } from "node:path";
import { createRequire } from "node:module";

// puppeteer-core lives in the build's node_modules (scripts/test web installs it from the lock file).
const puppeteer = createRequire(join(process.env.TOSSMARK_WEB_NODE_MODULES, "x"))("puppeteer-core");

const [siteFolder, shotFolder, bundleFolder] = process.argv.slice(2);
const kTypes = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
const kViewport = { width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const failures = [];

const started = Date.now();
function check(condition, what) {
  console.log(`${condition ? "ok  " : "FAIL"} ${((Date.now() - started) / 1000).toFixed(1).padStart(5)}s ${what}`);
  if (!condition) failures.push(what);
}

// Answers that are no bundle: bytes that are no zip, and a body far over the cap the test asks for.
const kGarbage = Buffer.from(Array.from({ length: 2048 }, (_, i) => (i * 37 + 11) & 0xff));
const kLarge = Buffer.alloc(64 * 1024, 0x50);
const kLargeCap = 4096;

// Serves the build, the packed bundle (and an empty page of the same origin) on 127.0.0.1 only.
function serve() {
  const server = createServer((request, response) => {
    const path = new URL(request.url, "http://127.0.0.1").pathname;
    if (path === "/blank.html") return response.end("<!doctype html><title>blank</title>");
    if (path === "/garbage.bundle") return response.end(kGarbage);
    if (path === "/large.bundle") return response.end(kLarge);
    try {
      const file = path === "/" ? "index.html" : path.slice(1);
      const body = path.startsWith("/bundles/") ? readFileSync(join(bundleFolder, basename(path))) : readFileSync(join(siteFolder, file));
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

// Without Web Audio: the page has no AudioContext at all.
function removeWebAudio() {
  delete window.AudioContext;
  delete window.webkitAudioContext;
}

// `vibrate`: navigator.vibrate is a recorder of the patterns it is given; otherwise the page has no
// Vibration API at all (as desktop browsers). `webAudio`: Web Audio is recorded (recordWebAudio);
// otherwise the page has none. Both are in place before the game starts.
async function openGame(browser, url, consoleLines, { vibrate = true, webAudio = true } = {}) {
  const page = await browser.newPage();
  await page.setViewport(kViewport);
  await page.evaluateOnNewDocument(webAudio ? recordWebAudio : removeWebAudio);
  await page.evaluateOnNewDocument((present) => {
    window.testVibrations = [];
    if (!present) return void delete Navigator.prototype.vibrate;
    Object.defineProperty(Navigator.prototype, "vibrate", {
      configurable: true,
      value: (pattern) => window.testVibrations.push([].concat(pattern)) > 0,
    });
  }, vibrate);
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

const vibrations = (page) => page.evaluate(() => window.testVibrations);

// Three fingers down at once, then up: real touch events with three touch points.
async function threeFingers(page, y = 880) {
  const client = await page.target().createCDPSession();
  const touchPoints = [120, 270, 420].map((x, id) => ({ x, y, id }));
  await client.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints });
  await nextFrame(page);
  await client.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await client.detach();
}

const near = (p, [r, g, b], tolerance = 40) =>
  Math.abs(p[0] - r) <= tolerance && Math.abs(p[1] - g) <= tolerance && Math.abs(p[2] - b) <= tolerance;
// Buffer pixels (bottom left) to the CSS pixels (top left) that touches use, and back.
const toCss = (x, y) => [x / kViewport.deviceScaleFactor, kViewport.height - y / kViewport.deviceScaleFactor];
const toBuffer = (x, y) => [x * kViewport.deviceScaleFactor, (kViewport.height - y) * kViewport.deviceScaleFactor];
const cssCenter = (rect) => [rect.x + rect.width / 2, rect.y + rect.height / 2];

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

// F1 opens the panel over the game (drawn there, in pixels) and closes it again.
async function panelOnF1(page) {
  const closed = await query(page);
  check(!closed.panel.open, "the debug panel starts closed");
  // Inside the panel, below its last option: the panel's background when open.
  const probe = toBuffer(60, 850);
  const [before] = await pixelsAt(page, [probe]);
  await page.keyboard.press("F1");
  const open = await waitFor(page, "the panel to open on F1", (s) => s.panel.open && s.panel.items.FinishLevelSuccess, 10);
  await nextFrame(page);
  await page.screenshot({ path: join(shotFolder, "web-debug-panel.png") });
  const names = Object.keys(open.panel.items);
  check(["LevelIndex", "FinishLevelSuccess", "SoundMuted", "PlayerThrowSpeed", "ClearAllData"].every((n) => names.includes(n)),
    `the panel shows the game's debug options (${names.join(", ")})`);
  const rect = open.panel.rect;
  check(rect.width > 400 && rect.height > 600 && rect.x >= 0 && rect.x + rect.width <= kViewport.width,
    `the panel is sized for the phone (${JSON.stringify(rect)})`);
  const [shown] = await pixelsAt(page, [probe]);
  check(shown.slice(0, 3).every((c) => c < 60) && !near(shown, before, 10),
    `the panel is drawn over the game (${JSON.stringify(before)} -> ${JSON.stringify(shown)})`);
  // A value typed into a field is the game's at once.
  const muted = open.panel.items.SoundMuted;
  await page.touchscreen.tap(muted.x + muted.width * 0.1, muted.y + muted.height / 2);
  await nextFrame(page);
  await nextFrame(page);
  await page.keyboard.press("Digit1");
  const typed = await waitFor(page, "the typed value to mute the game", (s) => s.sound.muted, 10);
  check(typed.sound.muted && !typed.level.activated, "typing 1 into SoundMuted mutes the game's sound");
  await page.keyboard.press("F1");
  await waitFor(page, "the panel to close on F1", (s) => !s.panel.open, 10);
  await nextFrame(page);
  const [after] = await pixelsAt(page, [probe]);
  check(near(after, before, 12), `closed, the panel leaves the game's picture (${JSON.stringify(after)})`);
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
  // The panel muted the game (panelOnF1): the throw and its landing were silent.
  const audio = await audioRecord(page);
  check(audio.started.length === before, `nothing is scheduled while muted (${audio.started.length - before} sounds)`);
}

// Unmuted, the next throw and its landing are scheduled as sounds; the page hidden suspends the
// sound, shown again resumes it.
async function soundAfterUnmuting(page, state) {
  check(await page.evaluate(() => window.tossmark.command("debug-set SoundMuted 0")), "the debug option switches the sound on");
  await waitFor(page, "the sound to be on", (s) => !s.sound.muted, 10);
  const before = (await audioRecord(page)).started.length;
  await waitFor(page, "the player's next throw", (s) => s.level.throwing, 30);
  await flick(page, state);
  await waitFor(page, "the next roll to land", (s) => s.roll.thrown && s.roll.onTable, 15);
  const audio = await audioRecord(page);
  const heard = audio.started.slice(before).filter((sound) => sound.peak > 0.05 && sound.length > 100);
  check(audio.states.length === 1 && audio.states[0] === "running", `the page's touches started one AudioContext (${JSON.stringify(audio.states)})`);
  check(heard.length >= 2, `the throw and the landing are scheduled as sounds that are not silent (${heard.length} of ${audio.started.length - before})`);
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
  const page = await openGame(browser, origin + "/", lines, { webAudio: false });
  const state = await waitFor(page, "the main screen without Web Audio", (s) => s.main && s.main.ready);
  const button = state.main.playButton;
  await page.touchscreen.tap(...toCss(button.x + button.width / 2, button.y + button.height / 2));
  await waitFor(page, "the level to start without Web Audio", (s) => s.level.activated, 20);
  const reports = lines.filter((line) => /no Web Audio/.test(line));
  check(reports.length === 1, `a page without Web Audio is reported once (${reports.length}: ${reports.join(" | ")})`);
  await page.close();
}

// The level is won from the panel, opened and closed by three fingers; the win vibrates.
async function winFromThePanelAndReload(page) {
  const before = await query(page);
  await threeFingers(page);
  const open = await waitFor(page, "the panel to open on three fingers", (s) => s.panel.open && s.panel.items.FinishLevelSuccess, 10);
  // A finger that lands on the panel is the panel's until it lifts (a drag moves the panel); one
  // that lands beside it is the game's.
  const touchFor = async (x, y, moveTo) => {
    await page.touchscreen.touchStart(x, y);
    await nextFrame(page);
    await nextFrame(page);
    if (moveTo) {
      await page.touchscreen.touchMove(...moveTo);
      await nextFrame(page);
      await nextFrame(page);
    }
    const state = await query(page);
    await page.touchscreen.touchEnd();
    await nextFrame(page);
    return state;
  };
  const dragged = await touchFor(60, 850, [40, 870]);
  check(dragged.touches === 0 && dragged.panel.rect.x < open.panel.rect.x && dragged.panel.rect.y > open.panel.rect.y,
    `a drag that starts on the panel moves it and the game sees no touch (${JSON.stringify(dragged.panel.rect)}, ${dragged.touches})`);
  const beside = await touchFor(535, 955);
  check(beside.touches === 1, `a touch beside the panel is the game's (${beside.touches})`);
  const moved = await query(page);
  await page.touchscreen.tap(...cssCenter(moved.panel.items.FinishLevelSuccess));
  const won = await waitFor(page, "the next level to load after the win from the panel",
    (s) => s.level.present && s.level.index > before.level.index && s.main.ready);
  check(won.panel.open && !won.level.activated, "after the win from the panel it stays open and the next level waits on the main screen");
  const patterns = await vibrations(page);
  check(won.haptics.canVibrate && won.haptics.pulses > before.haptics.pulses, `the win pulses the haptics (${won.haptics.pulses})`);
  check(patterns.length === won.haptics.pulses && patterns.some((p) => p.length === 1 && p[0] === 40),
    `every pulse calls navigator.vibrate, the win's heavy one as [40] (${JSON.stringify(patterns)})`);
  await threeFingers(page);
  await waitFor(page, "the panel to close on three fingers", (s) => !s.panel.open, 10);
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

// A browser without the Vibration API: the pulses go to the log and the game plays on.
async function withoutVibration(page, lines) {
  const before = await query(page);
  check(!before.haptics.canVibrate, "the game sees no navigator.vibrate");
  check(page.evaluate(() => window.tossmark.command("debug FinishLevelSuccess")), "the debug command finishes the level");
  // The win's pulse comes as its animation starts.
  const after = await waitFor(page, "the win's pulse without vibration", (s) => s.haptics.pulses > before.haptics.pulses);
  check(!lines.some((line) => /page error|vibrate/i.test(line)), `the pulses (${after.haptics.pulses}) fail nowhere`);
}

async function fetchedBundle(page, what, url) {
  check(await page.evaluate((c) => window.tossmark.command(c), `bundle-fetch ${url}`), `the page takes the fetch of ${what}`);
  return (await waitFor(page, `the fetch of ${what}`, (s) => s.bundle && s.bundle.url === url.split(" ")[0] && ["loaded", "failed"].includes(s.bundle.state), 20)).bundle;
}

// Bundles fetched from the test's server through the game's web client and opened by its loader.
async function fetchedBundles(page, origin) {
  const good = await fetchedBundle(page, "the packed bundle", `${origin}/bundles/test-assets.bundle`);
  check(good.state === "loaded" && JSON.stringify(good.assets) === JSON.stringify(["greeting.txt", "levels/order.json"]),
    `the packed bundle opens with its assets in order (${good.state}: ${good.assets} ${good.error})`);
  check(good.texts[0] === "packed by the project, fetched by the page\n", `its text asset reads back (${JSON.stringify(good.texts[0])})`);
  const garbage = await fetchedBundle(page, "a garbage answer", `${origin}/garbage.bundle`);
  check(garbage.state === "failed" && /Bundles\/garbage\.bundle/.test(garbage.error) && /not a zip archive/.test(garbage.error),
    `a garbage answer fails as a bundle that is no zip (${garbage.error})`);
  const large = await fetchedBundle(page, "a body over the cap", `${origin}/large.bundle ${kLargeCap}`);
  check(large.state === "failed" && large.error === `GET ${origin}/large.bundle failed: the body is larger than the limit of ${kLargeCap} bytes`,
    `a body over the cap fails with the web client's own error (${large.error})`);
  const nameless = await fetchedBundle(page, "a URL naming no bundle", `${origin}/bundles/`);
  check(nameless.state === "failed" && /no bundle name/.test(nameless.error), `a URL naming no bundle is refused (${nameless.error})`);
  const before = await query(page);
  await nextFrame(page);
  await nextFrame(page);
  const after = await query(page);
  check(after.frames > before.frames, `the game plays on after the failed fetches (frame ${before.frames} -> ${after.frames})`);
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
  await panelOnF1(page);
  await throwARoll(page, state);
  await soundAfterUnmuting(page, state);
  await winFromThePanelAndReload(page);
  await hidingFlushes(page);
  await browser.close();
  // The same profile after a browser restart: the level position is still there.
  browser = await launch(profile);
  const againLines = [];
  const again = await openGame(browser, origin + "/", againLines, { vibrate: false });
  const restarted = await waitFor(again, "the main screen after a browser restart", (s) => s.main && s.main.ready);
  check(restarted.main.levelText === "level 2", `a browser restart keeps "level 2" (got "${restarted.main.levelText}")`);
  await withoutVibration(again, againLines);
  await fetchedBundles(again, origin);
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
