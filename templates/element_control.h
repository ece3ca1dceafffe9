#pragma once
// One template element as the layout editor sees it: its geometry in Single
// twips while it is edited, written to the template in whole twips.
#include "templates/TemplateDocument.h"
#include "templates/clsRect.h"

#include <functional>
#include <string>

namespace templates {

struct ElementRef {
    BandId band = BandId::Detail;
    ElementKind kind = ElementKind::Text;
    int index = 0;
    bool operator==(const ElementRef&) const = default;
};

// "txtTextHead", "lblLabelDetail", "imgPictureFoot", "picLineHead", "vsfTableDetail".
std::string CollectionName(BandId band, ElementKind kind);
// "picHead", "picDetail", "picFoot".
std::string BandName(BandId band);

class ElementControl : public SingleRectControl {
public:
    // `window` maps the owning window's client area to the screen.
    ElementControl(TemplateDocument& doc, ElementRef ref, const IEditorControl& window);

    bool Move(float left, float top, float width, float height) override;
    ScreenPoint ClientToScreen(ScreenPoint p) const override { return m_window.ClientToScreen(p); }
    ScreenPoint ScreenToClient(ScreenPoint p) const override { return m_window.ScreenToClient(p); }
    std::string Tag() const override;

    const ElementRef& Ref() const { return m_ref; }
    // Takes the geometry from the template again (after a property dialog).
    void Reload();
    bool Exists() const;
    void SetVisible(bool visible);
    bool Visible() const;

    // Called after every accepted Move.
    std::function<void(ElementControl&)> onChanged;

private:
    TemplateDocument& m_doc;
    ElementRef m_ref;
    const IEditorControl& m_window;
};

// Calls f with the collection of `kind` in `band`; false for a table
// outside the detail band.
template <class F>
bool VisitCollection(TemplateDocument& doc, BandId band, ElementKind kind, F&& f)
{
    Band& b = doc.BandOf(band);
    switch (kind) {
    case ElementKind::Text: f(b.Text); return true;
    case ElementKind::Label: f(b.Label); return true;
    case ElementKind::Graphic: f(b.Graphic); return true;
    case ElementKind::Line: f(b.Line); return true;
    case ElementKind::Table:
        if (band != BandId::Detail)
            return false;
        f(doc.vsfTableDetail);
        return true;
    }
    return false;
}

// Calls f with the element `ref` names (of its concrete type), if it exists.
template <class F>
bool VisitElement(TemplateDocument& doc, const ElementRef& ref, F&& f)
{
    bool found = false;
    VisitCollection(doc, ref.band, ref.kind, [&](auto& collection) {
        if (auto* e = collection.Find(ref.index)) {
            f(*e);
            found = true;
        }
    });
    return found;
}

} // namespace templates
