#pragma once
// A stopwatch: Start records the tick count, TimeIt shows the seconds since
// then in a message box (OK alone, the program's name as title).
#include <cstdint>

namespace print_engine {

// Milliseconds of a clock that only moves forward (system start on Linux).
uint32_t TickCount();

class clsLumo_TimeIt {
public:
    void Start();
    void TimeIt() const;
    // Seconds since the last Start (since the clock's origin without one).
    double Elapsed() const;

private:
    uint32_t m_start = 0;
};

} // namespace print_engine
