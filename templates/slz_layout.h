#pragma once
// The fixed lines of the ".slz" file: band banners, section markers and the
// header lines, as the writer puts them and the readers expect them.
#include "templates/TemplateDocument.h"

namespace templates::slz {

inline constexpr const char* kDashes = "-------------";
inline constexpr const char* kTextMarker = "---Textbox---";
inline constexpr const char* kLabelMarker = "---Label---";
inline constexpr const char* kGraphicMarker = "---Graphic---";
inline constexpr const char* kLineMarker = "---Line---";
inline constexpr const char* kTableMarker = "---Table---";

inline constexpr const char* kTextHeader =
    R"("Alignment","BackColor","BorderStyle","FontName","FontBold","FontItalic","FontSize","FontUnderline","ForeColor","Left","Top","Width","Height","Text")";
inline constexpr const char* kLabelHeader =
    R"("Alignment","BackColor","BorderStyle","FontName","FontBold","FontItalic","FontSize","FontUnderline","ForeColor","Left","Top","Width","Height","Caption")";
inline constexpr const char* kLineHeader = R"("BackColor","BorderStyle","Left","Top","Width","Height")";
inline constexpr const char* kTableHeader =
    R"("BorderStyle","FontName","FontBold","FontItalic","FontSize","FontUnderline","ForeColor","FixedRows","Left","Top","Width","Height","GridLines","Tag")";
inline constexpr const char* kTableColsHeader = R"("Cols")";
inline constexpr const char* kTableWidthsHeader = R"("ColWidth,ColWidth,x,x,END")";

inline const char* BandMarker(BandId band)
{
    return band == BandId::Head ? "---HeadRow---" : band == BandId::Detail ? "---Detail----" : "---FootRow---";
}

// The head band names six columns; the other two bands name five, although
// every graphic record has six fields.
inline const char* GraphicHeader(BandId band)
{
    return band == BandId::Head ? R"("Filename","Left","Top","Width","Height","BorderStyle")"
                                : R"("Filename","Left","Top","Width","Height")";
}

} // namespace templates::slz
