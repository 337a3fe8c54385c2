// Figures of the web build: its download, its speed under Node against the native game, and its
// start and frame costs in Debian's headless Chromium. Prints figures; asserts nothing.
//   node bench/web/web_bench.mjs <web build's app folder> <native tossmark> [options]
//     --levels N     the short run (default 60)
//     --long N       the long run, where start-up costs weigh little (default 300; 0 skips it)
//     --runs N       runs of each, the median is reported (default 5)
//     --no-browser   skips headless Chromium
// (scripts/web-bench builds both and runs this.)
import { execFileSync, spawnSync } from "node:child_process";
import { createServer } from "node:http";
import { mkdtempSync, readFileSync, readdirSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { extname, join } from "node:path";
import { gzipSync } from "node:zlib";
import { createRequire } from "node:module";

const [site, native, ...rest] = process.argv.slice(2);
const option = (name, fallback) => {
  const at = rest.indexOf(name);
  return at >= 0 ? Number(rest[at + 1]) : fallback;
};
const levels = option("--levels", 60);
const longLevels = option("--long", 300);
const runs = option("--runs", 5);
const withBrowser = !rest.includes("--no-browser");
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

// CPU seconds (user + system, every thread) of a finished child, from the kernel's accounting.
function timed(command, args) {
  const result = spawnSync("/usr/bin/time", ["-f", "%U %S", command, ...args], { encoding: "utf8", maxBuffer: 1 << 26 });
  if (result.status !== 0) throw new Error(`${command} ${args.join(" ")} failed (${result.status}):\n${result.stderr}`);
  const [user, system] = result.stderr.trim().split("\n").pop().split(" ").map(Number);
  return { cpu: user + system, lines: result.stdout };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The median CPU time of `runs` runs, each native run in a fresh data folder (a used one would go on
// from the level it saved); the lines are those of the last run.
function autoplay(kind, count, nodeFlags = []) {
  const common = ["--headless", "--autoplay", "--levels", String(count), "--seed", "42"];
  const times = [];
  let lines = "";
  for (let run = 0; run < runs; ++run) {
    const folder = mkdtempSync(join(tmpdir(), "tossmark-bench-"));
    try {
      const result = kind === "native" ? timed(native, [...common, "--data-dir", folder])
        : timed("node", [...nodeFlags, join(site, "tossmark.js"), ...common]);
      times.push(result.cpu);
      lines = result.lines;
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  }
  return { cpu: median(times), times, lines };
}

const seconds = (run) => `${run.cpu.toFixed(2)} s (${run.times.map((t) => t.toFixed(2)).join(" ")})`;

function compareLines(count, a, b) {
  const x = a.split("\n");
  const y = b.split("\n");
  const differing = x.filter((line, i) => line !== y[i]).length + Math.max(0, y.length - x.length);
  console.log(`autoplay  ${count} levels, printed lines: ${differing === 0 ? "identical" : `${differing} of ${x.length} differ`}`);
  const first = x.findIndex((line, i) => line !== y[i]);
  if (first >= 0) console.log(`autoplay  first difference, line ${first + 1}:\n  native: ${x[first]}\n  Node:   ${y[first]}`);
}

function nodeAgainstNative() {
  console.log(`autoplay  seed 42, CPU time (user + system), median of ${runs} runs (each run in brackets)`);
  const start = { native: autoplay("native", 1), node: autoplay("node", 1) };
  console.log(`autoplay  1 level (mostly start-up): native ${seconds(start.native)}, Node ${seconds(start.node)}`);
  const counts = longLevels > 0 ? [levels, longLevels] : [levels];
  for (const count of counts) {
    const nativeRun = autoplay("native", count);
    const nodeRun = autoplay("node", count);
    if (nodeRun.lines.trim() === "") console.log("autoplay  the Node run printed nothing");
    console.log(`autoplay  ${count} levels: native ${seconds(nativeRun)}, Node ${seconds(nodeRun)}, ratio ${(nodeRun.cpu / nativeRun.cpu).toFixed(2)} (goal: at most 1.5)`);
    const steady = (nodeRun.cpu - start.node.cpu) / (nativeRun.cpu - start.native.cpu);
    console.log(`autoplay  ${count} levels less the 1-level run (play without start-up): ratio ${steady.toFixed(2)}`);
    compareLines(count, nativeRun.lines, nodeRun.lines);
  }
  // Node's own compiler flags are the player's choice, not the build's: shown, never relied on.
  for (const flags of [["--liftoff-only"], ["--no-liftoff"]]) {
    const run = autoplay("node", levels, flags);
    console.log(`autoplay  ${levels} levels, node ${flags.join(" ")}: ${seconds(run)}`);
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
  const puppeteer = createRequire(join(process.env.TOSSMARK_WEB_NODE_MODULES, "x"))("puppeteer-core");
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
    const elapsed = (Date.now() - started) / 1000;
    const frames = after.frames - before.frames;
    const ourMs = (after.frameMsTotal - before.frameMsTotal) / frames;
    const browserMs = ((ticksAfter - ticksBefore) / ticksPerSecond) * 1000 / frames;
    console.log(`chromium  during play (autoplay, 540x960 at ratio 2): ${(frames / elapsed).toFixed(1)} frames per second`);
    console.log(`chromium  per frame: our frame ${ourMs.toFixed(2)} ms (game, and the renderer's GL calls), all of Chromium's processes ${browserMs.toFixed(1)} ms CPU (SwiftShader's software rendering is most of the rest)`);
  } finally {
    await browser.close();
    server.close();
    rmSync(profile, { recursive: true, force: true });
  }
}

console.log(`machine   ${readFileSync("/proc/loadavg", "utf8").split(" ").slice(0, 3).join(" ")} load average (other builds skew CPU times)`);
downloadSizes();
nodeAgainstNative();
if (withBrowser) await inChromium();
