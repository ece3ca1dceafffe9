#pragma once
// The queued collections of a print job. Each keeps its records in the order
// of adding, addressed from 1, and every Add also appends "kind/position" to
// the job's drawing queue. Add returns the record itself, on which the client
// sets the remaining fields. A length argument that is not finite or lies
// beyond ±MaxLength (value_range.h) is error 380 and adds nothing.
#include "print_engine/clsLumo_Queue.h"
#include "print_engine/job_records.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace print_engine {

template <class Record, QueueKind Kind>
class QueuedCollection {
public:
    QueuedCollection(const QueuedCollection&) = delete;
    QueuedCollection& operator=(const QueuedCollection&) = delete;

    int16_t Count() const { return int16_t(m_items.size()); }
    // Index from 1; error 9 outside 1 to Count.
    Result<std::shared_ptr<Record>> Item(int16_t Index) const;

protected:
    QueuedCollection(clsLumo_Queue& queue, const char* name) : m_queue(queue), m_name(name) {}
    // Appends and queues the record; error 6 once 32 767 records are held.
    Result<std::shared_ptr<Record>> Append(std::shared_ptr<Record> record);

private:
    clsLumo_Queue& m_queue;
    const char* m_name;
    std::vector<std::shared_ptr<Record>> m_items;
};

class clsLumo_Labels : public QueuedCollection<clsLumo_LabelAttributes, QueueLabels> {
public:
    explicit clsLumo_Labels(clsLumo_Queue& queue) : QueuedCollection(queue, "clsLumo_Labels") {}
    Result<std::shared_ptr<clsLumo_LabelAttributes>> Add(std::string Caption, float Left = 0, float Top = 0,
                                                         float Right = 0, float Bottom = 0,
                                                         bool PositionIsAbsolute = false);
};

class clsLumo_LabelsEx : public QueuedCollection<clsLumo_LabelExAttributes, QueueLabelsEx> {
public:
    explicit clsLumo_LabelsEx(clsLumo_Queue& queue) : QueuedCollection(queue, "clsLumo_LabelsEx") {}
    Result<std::shared_ptr<clsLumo_LabelExAttributes>> Add(std::string Caption, float Left = 0, float Top = 0,
                                                           float Right = 0, float Bottom = 0,
                                                           bool PositionIsAbsolute = false);
};

class clsLumo_Lines : public QueuedCollection<clsLumo_LineAttributes, QueueLines> {
public:
    explicit clsLumo_Lines(clsLumo_Queue& queue) : QueuedCollection(queue, "clsLumo_Lines") {}
    Result<std::shared_ptr<clsLumo_LineAttributes>> Add(float X1 = 0, float Y1 = 0, float X2 = 0, float Y2 = 0,
                                                        bool PositionIsAbsolute = false);
};

class clsLumo_Rectangles : public QueuedCollection<clsLumo_RectangleAttributes, QueueRectangles> {
public:
    explicit clsLumo_Rectangles(clsLumo_Queue& queue) : QueuedCollection(queue, "clsLumo_Rectangles") {}
    Result<std::shared_ptr<clsLumo_RectangleAttributes>> Add(float Left = 0, float Top = 0, float Right = 0,
                                                             float Bottom = 0, bool PositionIsAbsolute = false);
};

class clsLumo_Points : public QueuedCollection<clsLumo_PointAttributes, QueuePoints> {
public:
    explicit clsLumo_Points(clsLumo_Queue& queue) : QueuedCollection(queue, "clsLumo_Points") {}
    // The record holds a copy of the array.
    Result<std::shared_ptr<clsLumo_PointAttributes>> Add(const PointArray& PointArray,
                                                         bool PositionIsAbsolute = false);
};

class clsLumo_Images : public QueuedCollection<clsLumo_ImageAttributes, QueueImages> {
public:
    explicit clsLumo_Images(clsLumo_Queue& queue) : QueuedCollection(queue, "clsLumo_Images") {}
    // An omitted Width or Height stays missing: the picture's own size.
    Result<std::shared_ptr<clsLumo_ImageAttributes>> Add(std::shared_ptr<const platform::emf::Picture> Image,
                                                         float Left = 0, float Top = 0,
                                                         std::optional<float> Width = std::nullopt,
                                                         std::optional<float> Height = std::nullopt,
                                                         bool PositionIsAbsolute = false);
};

class clsLumo_Tables : public QueuedCollection<clsLumo_TableAttributes, QueueTables> {
public:
    explicit clsLumo_Tables(clsLumo_Queue& queue) : QueuedCollection(queue, "clsLumo_Tables") {}
    // The record holds a copy of the array.
    Result<std::shared_ptr<clsLumo_TableAttributes>> Add(const TextArray& TextArray, float Left = 0, float Top = 0,
                                                         int16_t BorderWidth = 0, float CellSpacing = 0,
                                                         bool PositionIsAbsolute = false);
};

// Forced page breaks: pagination starts a new page at each one.
class clsLumo_PageBreaks {
public:
    explicit clsLumo_PageBreaks(clsLumo_Queue& queue) : m_queue(queue) {}
    clsLumo_PageBreaks(const clsLumo_PageBreaks&) = delete;
    clsLumo_PageBreaks& operator=(const clsLumo_PageBreaks&) = delete;

    // Error 6 once 32 767 breaks are held.
    Result<> Add();
    int16_t Count() const { return m_count; }

private:
    clsLumo_Queue& m_queue;
    int16_t m_count = 0;
};

} // namespace print_engine
