#pragma once
// Text form of a parsed metafile, as the emf-dump tool prints it.
#include "platform/emf/emf_records.h"

#include <string>

namespace platform::emf {

// The main fields of one record: "count=5 bounds=(0,0)-(10,10)".
std::string DescribeRecord(const EmfRecord& rec);

// Header block, one line per record ("   12 EMR_POLYLINE16 size=40 ..."),
// then the warnings.
std::string DumpDocument(const EmfDocument& doc);

// UTF-16 to UTF-8 for printing.
std::string ToUtf8(const std::u16string& s);

} // namespace platform::emf
