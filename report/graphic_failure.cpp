#include "report/graphic_failure.h"

#include "common/number_text.h"

namespace report {

int32_t Whole(double value)
{
    if (auto n = numtext::CLng(value))
        return *n;
    throw GraphicFailure{GraphicFailure::Overflow, "Overflow"};
}

} // namespace report
