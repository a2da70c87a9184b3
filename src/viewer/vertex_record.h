#pragma once

#include <array>
#include <cstdint>

namespace norvax {

// Colour and unit normal of one vertex (or of one overlay triangle): six 32-bit floats in this
// order. The normal is zero when no face gave it one.
struct VertexRecord {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float nx = 0.0f;
    float ny = 0.0f;
    float nz = 0.0f;
};
static_assert(sizeof(VertexRecord) == 6 * sizeof(float));

struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
};

// Colour of every class byte: classes 0..15 have their own, every other value the grey of class 4.
inline constexpr std::array<Colour, 256> ClassColours = [] {
    std::array<Colour, 256> table{};
    for (Colour& colour : table) colour = Colour{0.7f, 0.7f, 0.7f};
    const Colour own[16] = {
        {0.0f, 0.0f, 0.0f},     {0.0f, 0.9f, 0.0f},     {0.9f, 0.0f, 0.0f},     {0.0f, 0.0f, 0.9f},
        {0.7f, 0.7f, 0.7f},     {1.0f, 1.0f, 1.0f},     {0.75f, 0.666f, 0.666f}, {0.75f, 0.75f, 0.666f},
        {0.7f, 0.7f, 0.47f},    {0.666f, 0.75f, 0.666f}, {0.47f, 0.75f, 0.47f},   {0.666f, 0.75f, 0.75f},
        {0.47f, 0.75f, 0.75f},  {0.666f, 0.666f, 0.75f}, {0.45f, 0.45f, 0.7f},    {0.75f, 0.666f, 0.75f},
    };
    for (int c = 0; c < 16; ++c) table[c] = own[c];
    return table;
}();

// Colour of a vertex whose class array is missing: the table's colour for unlisted classes.
inline constexpr Colour UnclassedColour = ClassColours[255];

}  // namespace norvax
