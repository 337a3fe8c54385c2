#pragma once

#include "platform/math/Vector.h"

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#endif

// 4x4 matrix products for the hot paths (world matrices, the camera's projection of points).
// Natively these are glm's operators. The web build has no glm SIMD, so with WebAssembly SIMD
// they work on whole columns instead, adding in glm's own order: WebAssembly has no fused
// multiply-add, so every lane gives the very float glm's scalar code gives, and both builds
// play the same. glm's own SIMD path adds in another order and would not.
namespace Platform::MatrixProducts {

#ifdef __wasm_simd128__

namespace detail {

inline v128_t Column(const Matrix4& m, int i) { return wasm_v128_load(&m[i]); }

inline v128_t Lane(const Vector4& v, int i) { return wasm_v128_load32_splat(&v[i]); }

} // namespace detail

// a * b, column by column: ((a0 b0 + a1 b1) + a2 b2) + a3 b3, as glm's operator.
inline Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
    using namespace detail;
    const v128_t a0 = Column(a, 0), a1 = Column(a, 1), a2 = Column(a, 2), a3 = Column(a, 3);
    Matrix4 result;
    for (int i = 0; i < 4; ++i) {
        v128_t sum = wasm_f32x4_mul(a0, Lane(b[i], 0));
        sum = wasm_f32x4_add(sum, wasm_f32x4_mul(a1, Lane(b[i], 1)));
        sum = wasm_f32x4_add(sum, wasm_f32x4_mul(a2, Lane(b[i], 2)));
        sum = wasm_f32x4_add(sum, wasm_f32x4_mul(a3, Lane(b[i], 3)));
        wasm_v128_store(&result[i], sum);
    }
    return result;
}

// m * v: (m0 v0 + m1 v1) + (m2 v2 + m3 v3), as glm's operator (pairwise, unlike the product above).
inline Vector4 Multiply(const Matrix4& m, const Vector4& v) {
    using namespace detail;
    const v128_t low =
        wasm_f32x4_add(wasm_f32x4_mul(Column(m, 0), Lane(v, 0)), wasm_f32x4_mul(Column(m, 1), Lane(v, 1)));
    const v128_t high =
        wasm_f32x4_add(wasm_f32x4_mul(Column(m, 2), Lane(v, 2)), wasm_f32x4_mul(Column(m, 3), Lane(v, 3)));
    Vector4 result;
    wasm_v128_store(&result, wasm_f32x4_add(low, high));
    return result;
}

#else

inline Matrix4 Multiply(const Matrix4& a, const Matrix4& b) { return a * b; }

inline Vector4 Multiply(const Matrix4& m, const Vector4& v) { return m * v; }

#endif

} // namespace Platform::MatrixProducts
