#pragma once

namespace norvax {

// Loads two JPEG images, grows a region on the second from (100, 3000), cuts it out, turns the rest
// into a brightened grey, composes the first image's colours into the region and saves the result,
// then a 200 x 300 copy of its area (1000, 1000)-(1500, 2000) as "Ridotta.jpg". Names: with count > 1
// the first input is names[0] ("prova.jpg"), > 2 the second names[1] ("prova.jpg"), > 3 the output
// names[2] ("Provaout.jpg"). PhotoOk, PhotoFileNotRead when an input does not load (nothing is
// written then), or PhotoFileNotWritten.
int RunPhotoWorkflow(int count, const char* const* names);

}  // namespace norvax
