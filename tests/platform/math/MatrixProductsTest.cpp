#include <gtest/gtest.h>

#include <type_traits>

#include "MatrixProductCases.h"
#include "platform/math/MatrixProducts.h"

namespace {

using namespace Platform;

const auto matrixProductHelpers = [](const auto& a, const auto& b) { return MatrixProducts::Multiply(a, b); };
const auto glmMatrixOperators = [](const auto& a, const auto& b) { return a * b; };

// The web build runs the same comparison with its WebAssembly SIMD helpers (tests/web).
TEST(MatrixProductsTest, ProductsAreGlmsBitForBit) {
    EXPECT_EQ(MatrixProductCases::FirstMismatch(matrixProductHelpers, glmMatrixOperators), "");
}

// Each product summed in the other one's order: the cases must tell these from glm's, or the
// comparison above could not catch a helper that adds in the wrong order.
struct OtherAdditionOrder {
    Matrix4 operator()(const Matrix4& a, const Matrix4& b) const {
        Matrix4 result;
        for (int i = 0; i < 4; ++i) result[i] = (a[0] * b[i][0] + a[1] * b[i][1]) + (a[2] * b[i][2] + a[3] * b[i][3]);
        return result;
    }
    Vector4 operator()(const Matrix4& m, const Vector4& v) const {
        return ((m[0] * v[0] + m[1] * v[1]) + m[2] * v[2]) + m[3] * v[3];
    }
};

TEST(MatrixProductsTest, TheCasesTellAnotherAdditionOrderApart) {
    const OtherAdditionOrder otherAdditionOrder;
    const auto matricesOnly = [&](const Matrix4& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(b)>, Matrix4>)
            return otherAdditionOrder(a, b);
        else
            return a * b;
    };
    const auto vectorsOnly = [&](const Matrix4& a, const auto& b) {
        if constexpr (std::is_same_v<std::decay_t<decltype(b)>, Vector4>)
            return otherAdditionOrder(a, b);
        else
            return a * b;
    };
    EXPECT_NE(MatrixProductCases::FirstMismatch(matricesOnly, glmMatrixOperators), "");
    EXPECT_NE(MatrixProductCases::FirstMismatch(vectorsOnly, glmMatrixOperators), "");
}

} // namespace
