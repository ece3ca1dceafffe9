#pragma once
// A job on the test printer with a page of known millimetres.
#include "platform/gdi/fake/fake_printer.h"
#include "print_engine/modLumo_Print.h"

#include <gtest/gtest.h>

namespace print_engine_test {

// 254 dpi makes whole millimetres whole pixels (10 per mm): A4 is exactly
// 210 × 297 mm.
inline constexpr int kMmDpi = 254;

// The fake printer is the program's current printer while the fixture lives;
// every test starts on a fresh job.
class JobTest : public ::testing::Test {
protected:
    JobTest()
    {
        printer.setResolution(kMmDpi, kMmDpi);
        print_engine::NewJob();
    }
    ~JobTest() override { print_engine::PrintJob.reset(); }

    print_engine::clsLumo_Print& job() { return *print_engine::PrintJob; }

    platform::FakePrinter printer;
};

} // namespace print_engine_test
