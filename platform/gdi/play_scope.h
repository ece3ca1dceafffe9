#pragma once
// Encloses a metafile played into a device context (a page inside a page):
// saves the DC, puts the default objects and state of a fresh page in
// place, and maps the played file's frame onto the destination rectangle.
// The file's own transforms (world transform, map mode, window and
// viewport) and clip changes are routed through the scope, which composes
// them with the enclosure, so the played records cannot leave it. Objects the
// played records create are bound to their file indices here and deleted when
// the scope ends; the DC is then restored to what it was before.
#include "platform/gdi/device_context.h"

#include <cstdint>
#include <map>
#include <vector>

namespace gdi {

class PlayScope {
public:
    // frame: the file's picture frame in 0.01 mm (its header's rclFrame);
    // devicePx / deviceMm: the file's reference device (szlDevice,
    // szlMillimeters); dest: where the frame goes, in this DC's logical units.
    PlayScope(DeviceContext& dc, const RECT& frame, const SIZE& devicePx, const SIZE& deviceMm, const RECT& dest);
    ~PlayScope();
    PlayScope(const PlayScope&) = delete;
    PlayScope& operator=(const PlayScope&) = delete;

    DeviceContext& dc() { return m_dc; }
    // The file's device units to this DC's logical units (before the file's
    // own transforms).
    const Matrix& baseTransform() const { return m_base; }

    // Object table of the played file.
    void bind(std::uint32_t fileIndex, HGDIOBJ object);  // replaces (and deletes) an earlier binding
    HGDIOBJ lookup(std::uint32_t fileIndex) const;       // stock indices (top bit) map to stock objects
    bool remove(std::uint32_t fileIndex);                // the file's DELETEOBJECT

    // The file's transform records.
    bool setWorldTransform(const XFORM& xform);
    bool modifyWorldTransform(const XFORM& xform, DWORD mode);
    bool setMapMode(int mode);
    bool setWindowOrg(LONG x, LONG y);
    bool setWindowExt(LONG cx, LONG cy);
    bool setViewportOrg(LONG x, LONG y);
    bool setViewportExt(LONG cx, LONG cy);
    // The file's clip records; regions in the file's device units. A file
    // that removes its clip gets the clip in force when the scope began.
    int selectClipRegion(const Region* fileRegion, int mode);
    // The file's SAVEDC/RESTOREDC, kept from popping the enclosure.
    int saveDC();
    bool restoreDC(int relative);

private:
    struct FilePage {
        XFORM world{};
        int mapMode = MM_TEXT;
        POINT windowOrg{0, 0};
        SIZE windowExt{1, 1};
        POINT viewportOrg{0, 0};
        SIZE viewportExt{1, 1};
    };
    bool apply();  // sets the DC's world transform from the file page and the base
    Matrix filePageMatrix() const;

    DeviceContext& m_dc;
    int m_level = 0;  // save level the scope opened
    int m_fileSaves = 0;
    Matrix m_base;
    double m_fileDpiX = 0, m_fileDpiY = 0;
    FilePage m_file;
    std::vector<FilePage> m_fileStack;
    std::optional<Region> m_initialClip;
    std::map<std::uint32_t, HGDIOBJ> m_objects;
};

} // namespace gdi
