#pragma once

#include <cstdint>
#include <string>

namespace norvax {

// Where SalvaDTM keeps a grid (CaricaDTM reads the file for any mode but SlotInMemory).
inline constexpr uint8_t SlotInMemory = 0;
inline constexpr uint8_t SlotInFile = 1;

// The memory slots (GridState::DtmSlots, DmSize) and the slot files. A grid is a square block of
// n x n 64-bit heights in the caller's element order. A slot number outside 0..899 stores and
// reads nothing, and so does an n below 1.

// DmSize = n; returns the new size. An n that does not fit 16 bits sets no size (0).
int SetSlotGridSize(int n);

// Stores the n x n heights of grid in the slot (mode SlotInMemory) or its slot file (SlotInFile);
// any other mode does nothing.
void SaveSlotGrid(const double* grid, int slot, int n, uint8_t mode);
// Reads n x n heights from the slot (mode SlotInMemory) or its slot file (any other mode) into grid.
void LoadSlotGrid(double* grid, int slot, int n, uint8_t mode);

// Replaces the slot's block by a copy of the n x n heights of grid; false when nothing was stored
// (the slot is then empty when the copy could not be allocated, unchanged otherwise).
bool StoreInSlot(const double* grid, int slot, int n);
// Copies the slot's heights into grid, at most n x n and at most what the slot holds; true when the
// slot held a block and heights were copied. An empty slot leaves grid unchanged.
bool CopyFromSlot(double* grid, int slot, int n);
// StoreInSlot and CopyFromSlot with n = DmSize at the time of the call.
bool StoreInSlotAtSlotSize(const double* grid, int slot);
bool CopyFromSlotAtSlotSize(double* grid, int slot);
// Releases the slot's block and clears the entry.
void FreeSlot(int slot);
// Releases slots 1..899; slot 0 keeps its block.
void FreeNumberedSlots();

// Path of the slot file of a slot, relative to the current directory: "Vek/TEMPDTM<slot>.DTM" with
// the slot number in decimal.
std::string SlotFilePath(int slot);
// Writes the n x n heights to the file at path (replacing it) as raw little-endian doubles, exactly
// n * n * 8 bytes; false when the file cannot be written. The last argument is not used.
bool SaveGridFile(const char* path, const double* data, int n, int);
// Reads up to n x n heights from the file at path into data; a shorter file fills only the heights
// it holds and the rest of data is unchanged. False when the file does not open. The last argument
// is not used.
bool LoadGridFile(const char* path, double* data, int n, int);

}  // namespace norvax
