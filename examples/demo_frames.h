// Frames of the demonstration host: what a window surface shows, written as PNG files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writes RGBA pixels (4 bytes each, top row first) as a PNG file; false on failure.
bool WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

// Reads the window, `width` x `height` pixels, and writes it as a PNG file to folder/name, printing
// `what` it shows and how much of it is not the black background.
void SaveFrame(void* window, int width, int height, const std::filesystem::path& folder, const char* name,
               const char* what);
