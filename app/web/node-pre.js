// Under Node (the headless game: `node tossmark.js --headless ...`) the WebAssembly file is read
// from beside the script: this emscripten would fetch() it, which Node's fetch cannot do for a path.
if (typeof process == "object" && process.versions && process.versions.node && !Module["wasmBinary"]) {
  Module["wasmBinary"] = require("fs").readFileSync(require("path").join(__dirname, "tossmark.wasm"));
  // V8 recompiles a WebAssembly function with its optimising compiler once the function has run a
  // budget of code. With its default budget, many functions that only run while the game
  // starts or a level loads go through that compiler on background threads: CPU time a headless
  // run never wins back. A budget about 16 times larger still optimises the per-frame code early in
  // the first level. V8 10 (Node 18) and later know the flag; older ones keep their default, and a
  // budget given on Node's command line wins. Set before the module is compiled, when V8 reads it.
  const budgetGiven = process.execArgv.some((arg) => /^--wasm[-_]tiering[-_]budget/.test(arg));
  if (Number(process.versions.v8.split(".")[0]) >= 10 && !budgetGiven) {
    require("v8").setFlagsFromString("--wasm-tiering-budget=30000000");
  }
}
