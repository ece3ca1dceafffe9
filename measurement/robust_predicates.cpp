/*
 * Decides the exact sign of the orientation and in-circle determinants when the inline fast checks
 * cannot decide it. Each coordinate difference becomes a short expansion through grow. Products
 * are built by scaling one expansion by each component of the other and summing the results with
 * add. The sign is then read from the top component. Expansion keeps up to 48 components in the
 * object and moves them to a heap vector once more are pushed. The helpers take and return
 * expansions by value.
 */
#include "measurement/robust_predicates.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

// The error-free transformations below need every operation rounded on its
// own: the build must not contract a*b+c into one fused operation here.
// The build passes -ffp-contract=off for this file; clang also takes the pragma.
#ifdef __clang__
#pragma STDC FP_CONTRACT OFF
#endif

namespace measurement {

namespace {

// Expansion: a sum of doubles of increasing magnitude that do not overlap,
// zeros removed; its value is exact (Shewchuk's arithmetic). The components
// live in the object up to a few dozen (the usual case), so the exact tests
// on tied inputs cost no heap allocations.
class Expansion {
public:
    Expansion() = default;
    Expansion(std::initializer_list<double> components)
    {
        for (double c : components)
            push_back(c);
    }
    // The default member initializers run before this body, so the assignment starts from an empty
    // inline buffer.
    Expansion(const Expansion& other) { *this = other; }
    Expansion& operator=(const Expansion& other)
    {
        if (this != &other) {
            clear();
            reserve(other.size());
            for (double c : other)
                push_back(c);
        }
        return *this;
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    double back() const { return data()[m_size - 1]; }
    double operator[](std::size_t i) const { return data()[i]; }
    const double* begin() const { return data(); }
    const double* end() const { return data() + m_size; }
    double* begin() { return data(); }
    double* end() { return data() + m_size; }

    void clear() { m_size = 0; }
    void reserve(std::size_t n)
    {
        // Only sizes above the inline capacity allocate, and the vector never shrinks. After
        // clear() the expansion stays on the heap and reuses it. The inline components are copied
        // over only on the first switch.
        if (n > Inline && m_heap.size() < n) {
            m_heap.resize(n);
            if (!m_onHeap)
                std::copy(m_inline, m_inline + m_size, m_heap.begin());
            m_onHeap = true;
        }
    }
    void push_back(double c)
    {
        // Up to 48 components the argument is 0 and reserve does nothing. Pushing the 49th
        // component (m_size 48) reserves max(96, 49) = 96 slots.
        reserve(m_size + 1 > Inline ? std::max<std::size_t>(2 * m_size, Inline + 1) : 0);
        data()[m_size++] = c;
    }

private:
    static constexpr std::size_t Inline = 48;
    const double* data() const { return m_onHeap ? m_heap.data() : m_inline; }
    double* data() { return m_onHeap ? m_heap.data() : m_inline; }

    double m_inline[Inline];
    std::vector<double> m_heap;
    std::size_t m_size = 0;
    bool m_onHeap = false;
};

// sum + err equals a + b exactly, whatever their magnitudes, provided each step is rounded on its
// own.
inline void twoSum(double a, double b, double& sum, double& err)
{
    sum = a + b;
    const double bv = sum - a;
    const double av = sum - bv;
    err = (a - av) + (b - bv);
}

// The fused multiply-add gives a*b - product with a single rounding, so product + err equals a*b.
inline void twoProduct(double a, double b, double& product, double& err)
{
    product = a * b;
    err = std::fma(a, b, -product);
}

// q carries the running sum upward from the smallest component, and each nonzero rounding error is
// kept in increasing order. Example: grow({1}, -2^-60) gives {-2^-60, 1}.
Expansion grow(const Expansion& e, double b)
{
    Expansion h;
    h.reserve(e.size() + 1);
    double q = b;
    for (double component : e) {
        double sum, err;
        twoSum(q, component, sum, err);
        q = sum;
        if (err != 0.0)
            h.push_back(err);
    }
    // An all-zero result still keeps one 0.0, so back() always has a component to read.
    if (q != 0.0 || h.empty())
        h.push_back(q);
    return h;
}

// Each component of f costs a full grow pass over e.
Expansion add(Expansion e, const Expansion& f)
{
    for (double component : f)
        e = grow(e, component);
    return e;
}

Expansion negate(Expansion e)
{
    for (double& component : e)
        component = -component;
    return e;
}

Expansion scale(const Expansion& e, double b)
{
    Expansion h;
    h.reserve(2 * e.size());
    double q = 0.0;
    for (std::size_t i = 0; i < e.size(); ++i) {
        double product, productErr;
        twoProduct(e[i], b, product, productErr);
        // The first component has no running sum yet, so its product starts q and only its error
        // is kept.
        if (i == 0) {
            q = product;
            if (productErr != 0.0)
                h.push_back(productErr);
            continue;
        }
        double sum, err;
        twoSum(q, productErr, sum, err);
        if (err != 0.0)
            h.push_back(err);
        twoSum(product, sum, q, err);
        if (err != 0.0)
            h.push_back(err);
    }
    if (q != 0.0 || h.empty())
        h.push_back(q);
    return h;
}

Expansion multiply(const Expansion& e, const Expansion& f)
{
    // Starting from {0.0} keeps the result a valid expansion even when f is empty.
    Expansion result{0.0};
    for (double component : f)
        result = add(result, scale(e, component));
    return result;
}

Expansion difference(double a, double b)
{
    return grow(Expansion{a}, -b);
}

int sign(const Expansion& e)
{
    // The last component is the largest in magnitude, and zeros are dropped, so it alone gives the
    // sign. An empty expansion counts as zero.
    const double top = e.empty() ? 0.0 : e.back();
    return top > 0.0 ? 1 : (top < 0.0 ? -1 : 0);
}

} // namespace

namespace detail {

int orientExact(double ax, double ay, double bx, double by, double cx, double cy)
{
    // This is the same formula as Orient2d's fast path, (ax-cx)(by-cy) - (ay-cy)(bx-cx), evaluated
    // without rounding.
    const Expansion left = multiply(difference(ax, cx), difference(by, cy));
    const Expansion right = multiply(difference(ay, cy), difference(bx, cx));
    return sign(add(left, negate(right)));
}

int inCircleExact(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy)
{
    const Expansion adx = difference(ax, dx), ady = difference(ay, dy);
    const Expansion bdx = difference(bx, dx), bdy = difference(by, dy);
    const Expansion cdx = difference(cx, dx), cdy = difference(cy, dy);
    // Each lift is the exact squared distance of a point from d.
    const auto lift = [](const Expansion& x, const Expansion& y) { return add(multiply(x, x), multiply(y, y)); };
    const auto cross = [](const Expansion& x1, const Expansion& y1, const Expansion& x2, const Expansion& y2) {
        return add(multiply(x1, y2), negate(multiply(y1, x2)));
    };
    // The determinant is expanded along the lifted column in cyclic order a, b, c, matching the
    // inline det in InCircle.
    Expansion det = multiply(lift(adx, ady), cross(bdx, bdy, cdx, cdy));
    det = add(det, multiply(lift(bdx, bdy), cross(cdx, cdy, adx, ady)));
    det = add(det, multiply(lift(cdx, cdy), cross(adx, ady, bdx, bdy)));
    return sign(det);
}

} // namespace detail

} // namespace measurement
