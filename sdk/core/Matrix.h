// A 3x3 transform of row vectors, used as the 2-D affine transform of the page model:
// (x, y, 1) times the matrix. Used as a value; reference-counted when held by SmartPtr.
#pragma once
#include "core/RefCount.h"

#include <cstddef>
#include <iosfwd>
#include <string>

namespace Qvist {

class Matrix : public RefCount {
public:
    // The identity.
    Matrix();
    // Nine elements, row by row.
    Matrix(float a00, float a01, float a02, float a10, float a11, float a12, float a20, float a21, float a22);
    // The affine form: rows (m11, m12, 0), (m21, m22, 0), (dx, dy, 1).
    Matrix(float m11, float m12, float m21, float m22, float dx, float dy);
    // Nine numbers separated by white space, elements that cannot be read staying as in the
    // identity; or, in a text with a comma, the page markup's six "m11,m12,m21,m22,dx,dy" (the
    // identity unless all six are there).
    Matrix(const std::string& text);
    Matrix(const Matrix& o);
    Matrix& operator=(const Matrix& o);
    ~Matrix() override;

    float& operator()(size_t row, size_t column) { return m_[row * 3 + column]; }
    const float& operator()(size_t row, size_t column) const { return m_[row * 3 + column]; }
    // The k-th affine value: m11, m12, m21, m22, dx, dy.
    float& operator[](size_t k) { return m_[affineIndex(k)]; }
    const float& operator[](size_t k) const { return m_[affineIndex(k)]; }

    Matrix& operator+=(const Matrix& o);
    Matrix& operator-=(const Matrix& o);
    Matrix& operator*=(float f);
    Matrix& operator/=(float f);
    Matrix operator+(const Matrix& o) const { return Matrix(*this) += o; }
    Matrix operator-(const Matrix& o) const { return Matrix(*this) -= o; }
    Matrix operator*(float f) const { return Matrix(*this) *= f; }
    Matrix operator/(float f) const { return Matrix(*this) /= f; }

    Matrix transpose() const;
    // The product this x other.
    Matrix cross(const Matrix& other) const;

    bool operator==(const Matrix& o) const;
    bool operator!=(const Matrix& o) const { return !(*this == o); }

    // The nine elements row by row, each followed by one space.
    std::string toString() const;
    // The same form with every number in the digits that read back as the same float.
    std::string toExactString() const;

private:
    static size_t affineIndex(size_t k) { return (k / 2) * 3 + k % 2; }
    float m_[9];

    friend std::ostream& operator<<(std::ostream& out, const Matrix& m);
    friend std::istream& operator>>(std::istream& in, Matrix& m);
};

// The nine elements with ", " between each two.
std::ostream& operator<<(std::ostream& out, const Matrix& m);
std::istream& operator>>(std::istream& in, Matrix& m);

} // namespace Qvist
