#pragma once
// The two-dimensional arrays a client hands to the engine: the points of a
// point set (Single) and the cells of a table (text). Each dimension has its
// own lower and upper bound, as the client made them; an array made without
// bounds has no dimensions. Every access is checked against the bounds.
#include <cstdint>
#include <string>
#include <vector>

namespace print_engine {

template <class T>
class Array2D {
public:
    // No dimensions.
    Array2D() = default;
    // Elements (lower1..upper1, lower2..upper2), value-initialised. An upper
    // bound below its lower bound leaves the array without dimensions.
    Array2D(int32_t lower1, int32_t upper1, int32_t lower2, int32_t upper2)
    {
        if (upper1 < lower1 || upper2 < lower2)
            return;
        m_lower[0] = lower1;
        m_lower[1] = lower2;
        m_upper[0] = upper1;
        m_upper[1] = upper2;
        m_cells.resize(size_t(int64_t(upper1) - lower1 + 1) * size_t(int64_t(upper2) - lower2 + 1));
        m_hasDimensions = true;
    }

    bool HasDimensions() const { return m_hasDimensions; }
    // dimension 1 or 2; only meaningful with dimensions.
    int32_t LBound(int dimension) const { return m_lower[dimension == 2 ? 1 : 0]; }
    int32_t UBound(int dimension) const { return m_upper[dimension == 2 ? 1 : 0]; }

    bool InBounds(int64_t i, int64_t j) const
    {
        return m_hasDimensions && i >= m_lower[0] && i <= m_upper[0] && j >= m_lower[1] && j <= m_upper[1];
    }
    // nullptr outside the bounds.
    T* At(int64_t i, int64_t j) { return InBounds(i, j) ? &m_cells[index(i, j)] : nullptr; }
    const T* At(int64_t i, int64_t j) const { return InBounds(i, j) ? &m_cells[index(i, j)] : nullptr; }
    // False (and nothing stored) outside the bounds.
    bool Set(int64_t i, int64_t j, T value)
    {
        T* cell = At(i, j);
        if (!cell)
            return false;
        *cell = std::move(value);
        return true;
    }

    bool operator==(const Array2D&) const = default;

private:
    size_t index(int64_t i, int64_t j) const
    {
        const int64_t rows = int64_t(m_upper[1]) - m_lower[1] + 1;
        return size_t((i - m_lower[0]) * rows + (j - m_lower[1]));
    }

    bool m_hasDimensions = false;
    int32_t m_lower[2] = {0, 0};
    int32_t m_upper[2] = {0, 0};
    std::vector<T> m_cells;
};

// Element (1, k) is the x and (2, k) the y of point k, millimetres.
using PointArray = Array2D<float>;
// Element (c, r) is the text of column c in row r.
using TextArray = Array2D<std::string>;

} // namespace print_engine
