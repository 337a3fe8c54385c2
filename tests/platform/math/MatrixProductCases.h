#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/math/Vector.h"

// Matrices and vectors on which 4x4 products that add in different orders give different floats,
// for checking MatrixProducts against glm's operators bit for bit: random values across many
// magnitudes (sums with cancellation round differently per order), mixed with the special floats.
// Shared by the native test and the web build's check under Node.
namespace MatrixProductCases {

using Platform::Matrix4;
using Platform::Vector4;

inline float SpecialFloat(std::uint32_t pick) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float specials[] = {0.0f,   -0.0f,   inf,     -inf,    std::numeric_limits<float>::quiet_NaN(),
                              1e-40f, -3e-42f, FLT_MIN, FLT_MAX, -FLT_MAX,
                              1.0f,   -1.0f};
    return specials[pick % std::size(specials)];
}

// One in `specialOdds` values is a special float (0 for none); the rest have a random sign,
// mantissa and a binary exponent in [-24, 24].
class Source {
public:
    Source(std::uint32_t seed, std::uint32_t specialOdds) : random_(seed), specialOdds_(specialOdds) {}

    float Next() {
        if (specialOdds_ != 0 && random_() % specialOdds_ == 0) return SpecialFloat(random_());
        const float mantissa = 1.0f + static_cast<float>(random_() >> 9) / 8388608.0f;
        const int exponent = static_cast<int>(random_() % 49) - 24;
        return (random_() & 1u ? -1.0f : 1.0f) * std::ldexp(mantissa, exponent);
    }

    Matrix4 NextMatrix() {
        Matrix4 m;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) m[c][r] = Next();
        return m;
    }

    Vector4 NextVector() { return {Next(), Next(), Next(), Next()}; }

private:
    std::mt19937 random_;
    std::uint32_t specialOdds_;
};

// Bitwise equal, or both NaN: WebAssembly leaves the sign and payload of a computed NaN open.
inline bool SameFloat(float a, float b) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    // The web build's standard library has no std::bit_cast.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline bool SameVector(const Vector4& a, const Vector4& b) {
    for (int i = 0; i < 4; ++i)
        if (!SameFloat(a[i], b[i])) return false;
    return true;
}

// Per set: plain random values, then the same with special floats mixed in.
struct Set {
    std::vector<Matrix4> matrices;
    std::vector<Vector4> vectors;
};

inline std::vector<Set> Sets(int matricesPerSet = 200) {
    std::vector<Set> sets;
    for (const std::uint32_t specialOdds : {0u, 8u}) {
        Source source(20270103u + specialOdds, specialOdds);
        Set set;
        for (int i = 0; i < matricesPerSet; ++i) {
            set.matrices.push_back(source.NextMatrix());
            set.vectors.push_back(source.NextVector());
        }
        sets.push_back(std::move(set));
    }
    return sets;
}

inline std::string Describe(const Vector4& v) {
    std::ostringstream out;
    out.precision(9);
    out << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
    return out.str();
}

// Compares `multiply` (matrix * matrix and matrix * vector) with `expected` on every pair of each
// set; says where the first difference lies, or returns an empty text when there is none.
template <class Multiply, class Expected>
std::string FirstMismatch(Multiply multiply, Expected expected) {
    for (const Set& set : Sets()) {
        for (std::size_t i = 0; i < set.matrices.size(); ++i) {
            const Matrix4& a = set.matrices[i];
            for (std::size_t j = 0; j < set.matrices.size(); ++j) {
                const Matrix4 got = multiply(a, set.matrices[j]);
                const Matrix4 want = expected(a, set.matrices[j]);
                for (int c = 0; c < 4; ++c)
                    if (!SameVector(got[c], want[c]))
                        return "matrix product " + std::to_string(i) + " x " + std::to_string(j) + ", column " +
                               std::to_string(c) + ": " + Describe(got[c]) + " instead of " + Describe(want[c]);
                const Vector4 gotPoint = multiply(a, set.vectors[j]);
                const Vector4 wantPoint = expected(a, set.vectors[j]);
                if (!SameVector(gotPoint, wantPoint))
                    return "matrix " + std::to_string(i) + " x vector " + std::to_string(j) + ": " +
                           Describe(gotPoint) + " instead of " + Describe(wantPoint);
            }
        }
    }
    return {};
}

} // namespace MatrixProductCases
