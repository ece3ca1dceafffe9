#pragma once
// Pages recorded with the EMF recorder, for the player's tests.
#include "platform/gdi/emf_recorder.h"
#include "platform/gdi/reference_device.h"
#include "platform/gdi/tests/every_operation_page.h"

#include <functional>
#include <string>

namespace emf_test {

// Records a page of the frame with draw() into path; false when it cannot.
inline bool recordPage(const std::string& path, const gdi::RECT& frame,
                       const std::function<void(gdi::DeviceContext&)>& draw, int dpi = 600)
{
    gdi::EmfRecorder rec(path, frame, gdi::EmfRecorder::makeDescription("KELVA-Software", "test"),
                         gdi::virtualA4(dpi, dpi));
    draw(rec);
    return rec.close();
}

// The recorder's page with every operation (100 x 100 mm at 600 dpi).
inline bool recordEveryOperationPage(const std::string& path)
{
    return recordPage(path, gdi_test::kPageFrame, gdi_test::drawEveryOperation);
}

} // namespace emf_test
