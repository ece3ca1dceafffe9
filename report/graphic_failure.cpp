/*
 * Builds the user's message for a graphic failure, and turns Singles into canvas integers,
 * throwing Overflow when one cannot be converted.
 */
#include "report/graphic_failure.h"

#include "common/modTextLookup.h"
#include "common/number_text.h"
#include "common/runtime_errors.h"

namespace report {

std::string GraphicFailureText(const GraphicFailure& failure)
{
    if (failure.number == GraphicFailure::Overflow)
        return common::GetGraphicText(990);
    return common::GetCommonText(61) + "\n" + failure.description;
}

int32_t Whole(double value)
{
    // CLng gives no value when the number cannot be converted, and that case becomes the throw.
    if (auto n = numtext::CLng(value))
        return *n;
    throw GraphicFailure{GraphicFailure::Overflow, common::RuntimeErrorText(common::errOverflow)};
}

} // namespace report
