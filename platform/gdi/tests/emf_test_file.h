/*
 * Parses a metafile into plain fields so tests can check the recorder's output without sharing its
 * code. readEmf loads the whole file and checks the header record. It then copies the header's
 * bounds, frame, counts, description and device sizes, and splits the file into EmfRecord entries
 * up to the end-of-file record. EmfFile reports failure through a valid flag and a problem string
 * instead of throwing, and its count and first helpers search the record list by type. EmfRecord
 * gives bounds-checked integer reads at byte offsets from the record's own start, so offsets in
 * tests match the format's field offsets.
 */
#pragma once
// Reads an EMF file back for the tests: header fields and the record list,
// written against the file format, independent of the recorder's code.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gdi_test {

struct EmfRecord {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> bytes;  // the whole record
    // Offsets include the 8-byte type and size prefix; a field that would run past the end of the
    // record reads as 0 instead of failing.
    std::int32_t i32(std::size_t offset) const
    {
        std::int32_t v = 0;
        if (offset + 4 <= bytes.size())
            std::memcpy(&v, &bytes[offset], 4);
        return v;
    }
    std::uint16_t u16(std::size_t offset) const
    {
        std::uint16_t v = 0;
        if (offset + 2 <= bytes.size())
            std::memcpy(&v, &bytes[offset], 2);
        return v;
    }
    // Reinterprets the 16-bit value as signed, so 0x8000 reads as -32768, as the 16-bit point
    // records need.
    std::int16_t i16(std::size_t offset) const { return std::int16_t(u16(offset)); }
};

// valid is set only when the records end exactly at the end of the file with an end-of-file
// record; otherwise problem says why.
struct EmfFile {
    bool valid = false;
    std::string problem;
    std::int32_t bounds[4] = {};
    std::int32_t frame[4] = {};
    std::uint32_t bytes = 0, records = 0;
    std::uint16_t handles = 0;
    std::u16string description;
    std::int32_t devicePx[2] = {}, deviceMm[2] = {}, deviceUm[2] = {};
    std::size_t fileSize = 0;
    std::vector<EmfRecord> list;

    std::size_t count(std::uint32_t type) const
    {
        std::size_t n = 0;
        for (const EmfRecord& r : list)
            n += r.type == type;
        return n;
    }
    // The pointer points into list, so it can be used only while this EmfFile lives and its list
    // is unchanged.
    const EmfRecord* first(std::uint32_t type) const
    {
        for (const EmfRecord& r : list)
            if (r.type == type)
                return &r;
        return nullptr;
    }
};

inline EmfFile readEmf(const std::string& path)
{
    EmfFile f;
    std::ifstream in(path, std::ios::binary);
    // A missing or unreadable file gives an empty vector, which the header check below reports as
    // "not an EMF header".
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    f.fileSize = data.size();
    auto u32 = [&](std::size_t o) {
        std::uint32_t v = 0;
        if (o + 4 <= data.size())
            std::memcpy(&v, &data[o], 4);
        return v;
    };
    // 108 bytes reach the last field read below, the two sizes at offset 100; the first record
    // must be of type 1 and the 32-bit word at offset 40 must match the constant the format places
    // there.
    if (data.size() < 108 || u32(0) != 1 || u32(40) != 0x464D4520) {
        f.problem = "not an EMF header";
        return f;
    }
    for (int i = 0; i < 4; ++i) {
        f.bounds[i] = std::int32_t(u32(8 + 4 * i));
        f.frame[i] = std::int32_t(u32(24 + 4 * i));
    }
    f.bytes = u32(48);
    f.records = u32(52);
    f.handles = std::uint16_t(u32(56) & 0xFFFF);
    const std::uint32_t nDesc = u32(60), offDesc = u32(64);
    // The description is nDesc little-endian UTF-16 units at offDesc, read one unit at a time and
    // cut short where the file ends.
    for (std::uint32_t i = 0; i < nDesc && offDesc + 2 * i + 2 <= data.size(); ++i)
        f.description.push_back(char16_t(data[offDesc + 2 * i] | (data[offDesc + 2 * i + 1] << 8)));
    f.devicePx[0] = std::int32_t(u32(72));
    f.devicePx[1] = std::int32_t(u32(76));
    f.deviceMm[0] = std::int32_t(u32(80));
    f.deviceMm[1] = std::int32_t(u32(84));
    f.deviceUm[0] = std::int32_t(u32(100));
    f.deviceUm[1] = std::int32_t(u32(104));
    std::size_t at = 0;
    // Records are walked by their size fields starting at offset 0, so the header itself becomes
    // list[0].
    while (at + 8 <= data.size()) {
        const std::uint32_t size = u32(at + 4);
        // A size below 8, not a multiple of 4 or running past the file would throw the walk out of
        // step, so reading stops there with the offset in the message.
        if (size < 8 || size % 4 || at + size > data.size()) {
            f.problem = "bad record size at " + std::to_string(at);
            return f;
        }
        EmfRecord r;
        r.type = u32(at);
        r.bytes.assign(data.begin() + long(at), data.begin() + long(at + size));
        f.list.push_back(std::move(r));
        at += size;
        // Type 14 ends the walk; any bytes after it are left unread and make the file invalid
        // below.
        if (f.list.back().type == 14)
            break;
    }
    // A file that runs out without a type-14 record, or that leaves fewer than 8 stray bytes at
    // its end, fails here.
    f.valid = at == data.size() && !f.list.empty() && f.list.back().type == 14;
    if (!f.valid && f.problem.empty())
        f.problem = "no EOF record at the end";
    return f;
}

} // namespace gdi_test
