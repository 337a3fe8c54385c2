// The web build's 4x4 products against glm's operators compiled alongside them, bit for bit, run
// under Node: the game's matrices must come out as they would without WebAssembly SIMD.
#include <cstdio>

#include "platform/math/MatrixProducts.h"
#include "tests/platform/math/MatrixProductCases.h"

int main() {
#ifdef __wasm_simd128__
    const char* path = "WebAssembly SIMD";
#else
    const char* path = "scalar";
#endif
    const std::string mismatch = MatrixProductCases::FirstMismatch(
        [](const auto& a, const auto& b) { return Platform::MatrixProducts::Multiply(a, b); },
        [](const auto& a, const auto& b) { return a * b; });
    if (!mismatch.empty()) {
        std::printf("matrix products (%s) differ from glm's: %s\n", path, mismatch.c_str());
        return 1;
    }
    std::printf("matrix products (%s): bit-identical to glm's\n", path);
    return 0;
}
