#include "report/graphic_failure.h"

#include "common/number_text.h"
#include "common/runtime_errors.h"

namespace report {

int32_t Whole(double value)
{
    if (auto n = numtext::CLng(value))
        return *n;
    throw GraphicFailure{GraphicFailure::Overflow, common::RuntimeErrorText(common::errOverflow)};
}

} // namespace report
