/*
 * Binds an editor control to one element of a TemplateDocument by band, kind and index. The
 * element is looked up again through VisitElement on every access rather than held by pointer.
 * Move stores whole twips in the element while the control keeps the unrounded Singles; Reload
 * copies the element's geometry back into the control.
 */
#include "templates/element_control.h"

#include <type_traits>

namespace templates {

std::string BandName(BandId band)
{
    static const char* const names[] = {"picHead", "picDetail", "picFoot"};
    // The enum value indexes the table directly, so the order here must match BandId: Head,
    // Detail, Foot.
    return names[static_cast<int>(band)];
}

std::string CollectionName(BandId band, ElementKind kind)
{
    static const char* const kinds[] = {"txtText", "lblLabel", "imgPicture", "picLine", "vsfTable"};
    static const char* const bands[] = {"Head", "Detail", "Foot"};
    return std::string(kinds[static_cast<int>(kind)]) + bands[static_cast<int>(band)];
}

ElementControl::ElementControl(TemplateDocument& doc, ElementRef ref, const IEditorControl& window)
    : SingleRectControl(CollectionName(ref.band, ref.kind), 0, 0, 0, 0), m_doc(doc), m_ref(ref), m_window(window)
{
    Reload();
}

void ElementControl::Reload()
{
    // If the element no longer exists, the control keeps its previous rectangle.
    VisitElement(m_doc, m_ref, [this](auto& e) {
        SetRect(static_cast<float>(e.Left), static_cast<float>(e.Top), static_cast<float>(e.Width),
                static_cast<float>(e.Height));
    });
}

bool ElementControl::Move(float left, float top, float width, float height)
{
    if (width < 0 || height < 0)
        return false;
    std::int32_t l = 0, t = 0, w = 0, h = 0;
    // All four values are rounded before anything is stored. A value outside 32 bits therefore
    // refuses the whole move, and neither the control nor the element changes.
    try {
        l = Whole(left);
        t = Whole(top);
        w = Whole(width);
        h = Whole(height);
    } catch (const EditorError&) {
        return false; // the model holds 32-bit twips
    }
    SetRect(left, top, width, height);
    // The control keeps 100.4 while the element stores 100.
    VisitElement(m_doc, m_ref, [&](auto& e) {
        e.Left = l;
        e.Top = t;
        e.Width = w;
        e.Height = h;
    });
    // This runs only once both the control and the element hold the new geometry.
    if (onChanged)
        onChanged(*this);
    return true;
}

std::string ElementControl::Tag() const
{
    std::string tag;
    VisitElement(m_doc, m_ref, [&tag](auto& e) {
        // For kinds without a Tag field this compiles to nothing, and the result stays empty.
        if constexpr (requires { e.Tag; })
            tag = e.Tag;
    });
    return tag;
}

bool ElementControl::Exists() const
{
    return VisitElement(m_doc, m_ref, [](auto&) {});
}

void ElementControl::SetVisible(bool visible)
{
    // Does nothing when the element is gone.
    VisitElement(m_doc, m_ref, [visible](auto& e) { e.Visible = visible; });
}

bool ElementControl::Visible() const
{
    bool visible = false;
    VisitElement(m_doc, m_ref, [&visible](auto& e) { visible = e.Visible; });
    return visible;
}

} // namespace templates
