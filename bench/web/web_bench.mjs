// Figures of the web build: its download, its speed under Node against the native game, and its
// start and frame costs in Debian's headless Chromium. Prints figures; asserts nothing.
//   node bench/web/web_bench.mjs <web build's app folder> <native tossmark> [levels]
// (scripts/web-bench builds both and runs this.)
import { execFileSync, spawnSync } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join } from "node:path";
import { gzipSync } from "node:zlib";
import { createRequire } from "node:module";

const puppeteer = createRequire(join(process.env.TOSSMARK_WEB_NODE_MODULES, "x"))("puppeteer-core");
const [site, native, levelsArgument] = process.argv.slice(2);
const levels = levelsArgument || "60";
const ticksPerSecond = Number(execFileSync("getconf", ["CLK_TCK"]).toString());

function downloadSizes() {
  let total = 0;
  for (const file of ["index.html", "tossmark.js", "tossmark.wasm"]) {
    const bytes = readFileSync(join(site, file));
    const packed = gzipSync(bytes, { level: 9 }).length;
    total += packed;
    console.log(`download  ${file.padEnd(14)} ${(bytes.length / 1024).toFixed(0).padStart(6)} KiB, gzip -9 ${(packed / 1024).toFixed(0).padStart(6)} KiB`);
  }
  console.log(`download  total gzip -9: ${(total / 1048576).toFixed(2)} MiB (goal: at most 3 MB)`);
}

// CPU seconds (user + system) of a finished child, from the kernel's accounting.
function timed(command, args) {
  const result = spawnSync("/usr/bin/time", ["-f", "%U %S", command, ...args], { encoding: "utf8", maxBuffer: 1 << 26 });
  const [user, system] = result.stderr.trim().split("\n").pop().split(" ").map(Number);
  return { cpu: user + system, lines: result.stdout };
}

function nodeAgainstNative() {
  const folder = mkdtempSync(join(tmpdir(), "tossmark-bench-"));
  const common = ["--headless", "--autoplay", "--levels", levels, "--seed", "42"];
  const nativeRun = timed(native, [...common, "--data-dir", folder]);
  const nodeRun = timed("node", [join(site, "tossmark.js"), ...common]);
  if (nodeRun.lines.trim() === "") console.log("autoplay  the Node run printed nothing");
  rmSync(folder, { recursive: true, force: true });
  console.log(`autoplay  ${levels} levels, seed 42: native ${nativeRun.cpu.toFixed(2)} s CPU, Node ${nodeRun.cpu.toFixed(2)} s CPU, ratio ${(nodeRun.cpu / nativeRun.cpu).toFixed(2)} (goal: at most 1.5)`);
  const a = nativeRun.lines.split("\n");
  const b = nodeRun.lines.split("\n");
  const differing = a.filter((line, i) => line !== b[i]).length + Math.max(0, b.length - a.length);
  console.log(`autoplay  printed lines: ${differing === 0 ? "identical" : `${differing} of ${a.length} differ`}`);
  for (let i = 0; i < Math.max(a.length, b.length) && differing > 0; ++i) {
    if (a[i] !== b[i]) { console.log(`autoplay  first difference, line ${i + 1}:\n  native: ${a[i]}\n  Node:   ${b[i]}`); break; }
  }
}

// CPU ticks of every process of the browser.
function browserTicks(rootPid) {
  let total = 0;
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const cmdline = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      if (Number(pid) === rootPid || cmdline.includes("chromium")) total += Number(fields[11]) + Number(fields[12]);
    } catch {}
  }
  return total;
}

async function inChromium() {
  const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm" };
  const server = createServer((request, response) => {
    const file = new URL(request.url, "http://127.0.0.1").pathname.slice(1) || "index.html";
    try {
      const body = readFileSync(join(site, file));
      response.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream" });
      response.end(body);
    } catch { response.writeHead(404).end(); }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const profile = mkdtempSync(join(tmpdir(), "tossmark-bench-chromium-"));
  const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", userDataDir: profile,
    args: ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"] });
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 540, height: 960, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await page.goto(`http://127.0.0.1:${server.address().port}/?autoplay&seed=42`);
    const query = () => page.evaluate(() => window.tossmark.query());
    let state = {};
    while (!(state.frames > 0)) { await new Promise((r) => setTimeout(r, 20)); state = await query().catch(() => ({})); }
    console.log(`chromium  navigation to the first drawn game frame: ${state.firstFrameDoneMs.toFixed(0)} ms`);
    await new Promise((r) => setTimeout(r, 3000)); // past the first level's load
    const before = await query();
    const ticksBefore = browserTicks(browser.process().pid);
    const started = Date.now();
    await new Promise((r) => setTimeout(r, 10000));
    const after = await query();
    const ticksAfter = browserTicks(browser.process().pid);
    const seconds = (Date.now() - started) / 1000;
    const frames = after.frames - before.frames;
    const ourMs = (after.frameMsTotal - before.frameMsTotal) / frames;
    const browserMs = ((ticksAfter - ticksBefore) / ticksPerSecond) * 1000 / frames;
    console.log(`chromium  during play (autoplay, 540x960 at ratio 2): ${(frames / seconds).toFixed(1)} frames per second`);
    console.log(`chromium  per frame: our frame ${ourMs.toFixed(2)} ms (game, and the renderer's GL calls), all of Chromium's processes ${browserMs.toFixed(1)} ms CPU (SwiftShader's software rendering is most of the rest)`);
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

downloadSizes();
nodeAgainstNative();
await inChromium();
