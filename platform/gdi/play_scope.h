#pragma once
// Encloses a metafile played into a device context (a page inside a page):
// saves the DC, puts the default objects and state of a fresh page in
// place, and maps the played file's frame onto the destination rectangle
// through the world transform. Objects the played records create are bound
// to their file indices here and deleted when the scope ends; the DC is then
// restored to what it was before. The player reads records and calls the DC;
// it routes the file's own world transforms through setWorldTransform /
// modifyWorldTransform so they stay inside the enclosure.
#include "platform/gdi/device_context.h"

#include <cstdint>
#include <map>

namespace gdi {

class PlayScope {
public:
    // `source`: the played file's picture in its own device units (usually
    // its header's frame converted to its device pixels); `dest`: where it
    // goes, in this DC's logical units.
    PlayScope(DeviceContext& dc, const RECT& source, const RECT& dest);
    ~PlayScope();
    PlayScope(const PlayScope&) = delete;
    PlayScope& operator=(const PlayScope&) = delete;

    DeviceContext& dc() { return m_dc; }
    // The enclosure's transform: the file's device units to this DC's logical units.
    const XFORM& baseTransform() const { return m_base; }

    // Object table of the played file.
    void bind(std::uint32_t fileIndex, HGDIOBJ object);  // replaces (and deletes) an earlier binding
    HGDIOBJ lookup(std::uint32_t fileIndex) const;       // stock indices (top bit) map to stock objects
    bool remove(std::uint32_t fileIndex);                // the file's DELETEOBJECT

    // The file's SETWORLDTRANSFORM / MODIFYWORLDTRANSFORM, composed with the base.
    bool setWorldTransform(const XFORM& xform);
    bool modifyWorldTransform(const XFORM& xform, DWORD mode);
    // The file's SAVEDC/RESTOREDC, kept from popping the enclosure.
    int saveDC();
    bool restoreDC(int relative);

private:
    DeviceContext& m_dc;
    int m_level = 0;          // save level the scope opened
    XFORM m_base{};
    XFORM m_fileWorld{};      // the file's own world transform
    std::vector<XFORM> m_fileWorldStack;
    std::map<std::uint32_t, HGDIOBJ> m_objects;
};

} // namespace gdi
