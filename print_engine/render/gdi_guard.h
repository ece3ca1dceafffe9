#pragma once
// Owns a pen, brush or font made for one drawing step: once selected it is
// selected out again, and it is deleted on every way out.
#include "platform/gdi/device_context.h"

namespace print_engine::render {

template <class Handle>
class GdiObjectGuard {
public:
    GdiObjectGuard(gdi::DeviceContext& dc, Handle object) : m_dc(dc), m_object(object) {}
    ~GdiObjectGuard()
    {
        if (m_previous)
            m_dc.SelectObject(m_previous);
        m_dc.DeleteObject(m_object);
    }
    GdiObjectGuard(const GdiObjectGuard&) = delete;
    GdiObjectGuard& operator=(const GdiObjectGuard&) = delete;

    void select() { m_previous = m_dc.SelectObject(m_object); }

private:
    gdi::DeviceContext& m_dc;
    Handle m_object;
    Handle m_previous{};
};

} // namespace print_engine::render
