/*
 * Reads, writes and combines 3x3 float matrices kept as nine elements in row order. Construction
 * from text goes one of three ways: a comma selects the strict six-value affine form, plain
 * numbers between spaces are parsed directly, and other text goes through a stream. The arithmetic
 * operators work element by element, while cross gives the matrix product.
 */
#include "core/Matrix.h"

#include "core/GeometryText.h"
#include "core/PlainNumber.h"

#include <algorithm>
#include <locale>
#include <ostream>
#include <sstream>
#include <string_view>

namespace Qvist {

namespace {

// Up to nine numbers separated by spaces, each a plain number, read as the stream reads them;
// false, the elements unspecified, for any other text.
bool readPlainElements(const std::string& text, float (&elements)[9]) {
    std::string_view rest(text);
    for (float& e : elements) {
        const size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos)
            return true; // the stream stops here too, leaving the elements that follow
        rest.remove_prefix(start);
        // find gives npos for the last number; min turns that into the remaining length.
        const size_t end = std::min(rest.find(' '), rest.size());
        if (!readPlainNumber(rest.substr(0, end), e))
            return false;
        rest.remove_prefix(end);
    }
    return true;
}

// The page markup's affine form: exactly six numbers "m11,m12,m21,m22,dx,dy", separated by
// commas with white space allowed around them. False for any other text.
bool readAffineElements(const std::string& text, float (&values)[6]) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    for (size_t i = 0; i < 6; ++i) {
        if (i > 0 && !((in >> std::ws).get() == ','))
            return false;
        if (!GeometryText::readNumber(in, values[i]))
            return false;
    }
    in >> std::ws;
    // Anything left over, such as a seventh number, rejects the whole text.
    return in.eof();
}

} // namespace

Matrix::Matrix() : Matrix(1, 0, 0, 0, 1, 0, 0, 0, 1) {}

Matrix::Matrix(float a00, float a01, float a02, float a10, float a11, float a12, float a20, float a21,
               float a22)
    : m_{a00, a01, a02, a10, a11, a12, a20, a21, a22} {}

Matrix::Matrix(float m11, float m12, float m21, float m22, float dx, float dy)
    : Matrix(m11, m12, 0, m21, m22, 0, dx, dy, 1) {}

Matrix::Matrix(const std::string& text) : Matrix() {
    // For "1,0,0,1,10,20" the rows become (1, 0, 0), (0, 1, 0) and (10, 20, 1).
    if (text.find(',') != std::string::npos) {
        float affine[6];
        if (readAffineElements(text, affine))
            *this = Matrix(affine[0], affine[1], affine[2], affine[3], affine[4], affine[5]);
        return;
    }
    float elements[9];
    // A local copy, because a failed plain read leaves its elements unspecified and m_ must still
    // be the identity for the stream below. Starting from the identity also completes a short
    // text: "2" changes only the first element.
    std::copy(m_, m_ + 9, elements);
    if (readPlainElements(text, elements)) {
        std::copy(elements, elements + 9, m_);
        return;
    }
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    for (float& e : m_)
        if (!GeometryText::readNumber(in, e))
            break;
}

Matrix::Matrix(const Matrix& o) : RefCount(o) {
    std::copy(o.m_, o.m_ + 9, m_);
}

Matrix& Matrix::operator=(const Matrix& o) {
    RefCount::operator=(o);
    std::copy(o.m_, o.m_ + 9, m_);
    return *this;
}

Matrix::~Matrix() = default;

Matrix& Matrix::operator+=(const Matrix& o) {
    for (size_t i = 0; i < 9; ++i)
        m_[i] += o.m_[i];
    return *this;
}

Matrix& Matrix::operator-=(const Matrix& o) {
    for (size_t i = 0; i < 9; ++i)
        m_[i] -= o.m_[i];
    return *this;
}

// The corner element is scaled too, so the identity times 2 ends in 2 instead of 1.
Matrix& Matrix::operator*=(float f) {
    for (float& e : m_)
        e *= f;
    return *this;
}

Matrix& Matrix::operator/=(float f) {
    for (float& e : m_)
        e /= f;
    return *this;
}

Matrix Matrix::transpose() const {
    Matrix t;
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            t(j, i) = (*this)(i, j);
    return t;
}

// With row vectors this matrix acts first, then other. A scale by 2 crossed with a move by 10
// takes x = 1 to 12; the other way round it gives 22.
Matrix Matrix::cross(const Matrix& other) const {
    Matrix r;
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j) {
            float sum = 0;
            for (size_t k = 0; k < 3; ++k)
                sum += (*this)(i, k) * other(k, j);
            r(i, j) = sum;
        }
    return r;
}

// Exact comparison: a NaN element makes a matrix unequal even to itself, and 0 equals -0.
bool Matrix::operator==(const Matrix& o) const {
    return std::equal(m_, m_ + 9, o.m_);
}

std::string Matrix::toString() const {
    std::string out;
    for (float e : m_)
        out += GeometryText::number(e, 6) + " ";
    return out;
}

std::string Matrix::toExactString() const {
    std::string out;
    for (float e : m_)
        out += GeometryText::exactNumber(e) + " ";
    return out;
}

// Nine values with commas are for operator>> to read back, not the text constructor, which accepts
// six after a comma and would give the identity.
std::ostream& operator<<(std::ostream& out, const Matrix& m) {
    for (size_t i = 0; i < 9; ++i)
        out << (i ? ", " : "") << GeometryText::number(m.m_[i], out.precision());
    return out;
}

std::istream& operator>>(std::istream& in, Matrix& m) {
    float* e = m.m_;
    // A failure part-way keeps the elements already read, so m can end up half changed.
    GeometryText::readSeparated(in, {e, e + 1, e + 2, e + 3, e + 4, e + 5, e + 6, e + 7, e + 8});
    return in;
}

} // namespace Qvist
