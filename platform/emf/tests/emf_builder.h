#pragma once
// Builds EMF bytes record by record, so tests can make exactly the file (and
// exactly the fault) they need.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace emf_test {

class EmfBuilder {
public:
    explicit EmfBuilder(uint16_t handles = 4)
    {
        // EMR_HEADER of 108 bytes: bounds, frame 0..10000 x 0..10000, A4-ish device.
        std::vector<uint32_t> h = {0, 0, 99, 99, 0, 0, 10000, 10000, 0x464D4520, 0x10000, 0, 0, handles,
                                   0, 0, 0, 800, 1000, 200, 250, 0, 0, 0, 200000, 250000};
        record(1, h);
    }

    // Appends a record of the given type whose body is the given 32-bit words.
    EmfBuilder& record(uint32_t type, const std::vector<uint32_t>& words)
    {
        put(type);
        put(uint32_t(8 + 4 * words.size()));
        for (uint32_t w : words)
            put(w);
        ++m_records;
        return *this;
    }
    // Appends raw bytes (for records whose size is meant to be wrong).
    EmfBuilder& raw(const std::vector<uint32_t>& words)
    {
        for (uint32_t w : words)
            put(w);
        ++m_records;
        return *this;
    }
    // Appends EMR_EOF and fixes the header's byte and record counts.
    std::vector<uint8_t> finish(bool withEof = true)
    {
        if (withEof)
            record(14, {0, 16, 20});
        set(48, uint32_t(m_bytes.size()));
        set(52, m_records);
        return m_bytes;
    }
    void set(size_t offset, uint32_t v) { std::memcpy(m_bytes.data() + offset, &v, 4); }
    std::vector<uint8_t>& bytes() { return m_bytes; }

private:
    void put(uint32_t w)
    {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&w);
        m_bytes.insert(m_bytes.end(), p, p + 4);
    }
    std::vector<uint8_t> m_bytes;
    uint32_t m_records = 0;
};

// Two 16-bit values in one word.
inline uint32_t pack16(int16_t lo, int16_t hi) { return uint16_t(lo) | uint32_t(uint16_t(hi)) << 16; }

// UTF-16 text padded to whole words.
inline std::vector<uint32_t> utf16Words(const std::u16string& s)
{
    std::vector<uint32_t> w((s.size() + 1) / 2, 0);
    for (size_t i = 0; i < s.size(); ++i)
        w[i / 2] |= uint32_t(s[i]) << (16 * (i % 2));
    return w;
}

} // namespace emf_test
