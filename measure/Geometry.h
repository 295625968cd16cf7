#pragma once

#include <cstdint>

// The protractor's geometry, in twips from the top-left corner of the window's client area
// (y grows downward). Each constant is a 16-bit integer, as written; its places of use widen
// it to a 32-bit float where they draw or subtract.
namespace pivra {

inline constexpr int16_t VertexX = 5850;    // twips: the protractor's centre, vertex of every angle
inline constexpr int16_t VertexY = 5350;    // twips: the centre and the base line
inline constexpr int16_t BaseEndX = 10845;  // twips: right end of the base ray
inline constexpr int16_t BandInner = 4500;  // twips from the vertex: scale band, included
inline constexpr int16_t BandOuter = 5500;  // twips from the vertex: scale band, included
inline constexpr int16_t ArcRadius = 500;   // twips: radius of the reading arc
inline constexpr int16_t SquareCornerX = 6350;  // twips: far corner of the right-angle square
inline constexpr int16_t SquareCornerY = 4850;  // twips
inline constexpr double PiApprox = 3.14159;     // pi in every degree/radian conversion

inline constexpr int TwipsPerPixel = 15;  // at 96 dots per inch, the picture's own scale

}  // namespace pivra
