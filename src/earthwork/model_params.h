#pragma once

#include "norvaxlib2.h"

// The parameter records of the modeller (declared in the public header, since hosts fill them)
// and the two helpers every keyword test and .NET entry point shares.
namespace norvax {

// Every text of a record is this many bytes, with no terminator when it is full.
inline constexpr int RecordTextBytes = 30;

// Fills `out` from a .NET record: each number and the pointer to its namesake, each text as
// exactly 30 bytes; `reserved` is dropped and the padding of `out` is left as it was. Reads no
// byte of `net` beyond its last text.
void ModelParamsFromNet(const ModelParamsNet& net, ModelParams& out);

// 1 when the first n characters of the two texts differ, 0 when they agree (a comparison ends
// early where both texts end together), as strncmp reduced to 1/0.
int KeywordDiffers(const char* text, const char* literal, int n);

}  // namespace norvax
