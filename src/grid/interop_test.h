#pragma once

#include <cstddef>

#include "norvaxlib2.h"

namespace norvax {

// Width of each text of InteropTestRecord.
inline constexpr std::size_t InteropTextLength = 30;

// Writes text (NUL-ended) to standard output as plain text, without a line end; returns the number
// of characters written, -1 on an output error or without a text.
int WriteInteropText(const char* text);

// Writes text 1, text 2, "prova" and the number to standard output, one per line. Each text ends at
// its first NUL and never runs past its 30 characters.
void WriteInteropRecord(const InteropTestRecord& record);

}  // namespace norvax
