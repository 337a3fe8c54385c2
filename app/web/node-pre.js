// Under Node (the headless game: `node tossmark.js --headless ...`) the WebAssembly file is read
// from beside the script: this emscripten would fetch() it, which Node's fetch cannot do for a path.
if (typeof process == "object" && process.versions && process.versions.node && !Module["wasmBinary"]) {
  Module["wasmBinary"] = require("fs").readFileSync(require("path").join(__dirname, "tossmark.wasm"));
}
