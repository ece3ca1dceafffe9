#pragma once
// The hourglass for a scope, through a view that shows it (SetBusy), taken
// back on every path. The views are plain interfaces, so the commands that
// use it run in tests with fakes.
namespace platform {

template <typename View>
class BusyScope {
public:
    explicit BusyScope(View& view) : m_view(view) { m_view.SetBusy(true); }
    ~BusyScope() { m_view.SetBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    View& m_view;
};

} // namespace platform
