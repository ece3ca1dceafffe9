#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace measurement {

// Points as (u, v) pairs of 32-bit floats.
using PointList = std::vector<std::array<float, 2>>;
// Candidate list: Table[field][entry]; a sort moves whole entries.
using CandidateList = std::vector<std::vector<float>>;

// Circle through points 0, 1 and 2 from the crossings of their perpendicular
// bisectors; the three crossings must agree at the displayed precision of
// NumberFormat. Collinear or coincident points give -1, -1, -1. Always true.
bool CircleBy3Points(const PointList& points, float& CentreU, float& CentreV, float& Diameter);

// True when the text is a number in the system's notation.
bool IsNumber(std::string_view value);

// Quadrant 1-4 of (X, Y) for an angle whose sign tells the two quadrants of
// an axis apart; 0 when the sign does not fit.
int16_t GetQuadrant(float X, float Y, float Angle, bool InDegrees);

// Polar angle of (X, Y) in degrees, 0 <= angle < 360; (0, 0) gives 0.
void GetAngle(float X, float Y, float& Angle);
// Smallest and largest polar angle of points 0 .. Count-1 (360 and 0 for none).
void GetAngleMinMax(int Count, const PointList& Points, float& MinAngle, float& MaxAngle);

// Shell sorts by field KeyField, moving fields 0 .. FieldCount-1 of an entry.
void SortDescending(CandidateList& Table, int KeyField, int FieldCount);
void SortAscending(CandidateList& Table, int KeyField, int FieldCount);

} // namespace measurement
