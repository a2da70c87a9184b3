#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace norvax {

// libjpeg's standard error manager with one change: a fatal error returns to the RunJpegStep that
// runs the failing call instead of ending the process. The library's messages still go to standard
// error as the standard manager writes them (a fatal message, and the first warning of an image).
struct JpegErrorManager {
    jpeg_error_mgr standard;  // first, so that libjpeg's err pointer is also the manager's address
    std::jmp_buf returnPoint;
};

// Fills `errors` (jpeg_std_error and the returning fatal-error handler); the result goes into the
// err field of a compressor or decompressor before it is created.
jpeg_error_mgr* UseReturningErrors(JpegErrorManager* errors);

// Runs step(context), which makes libjpeg calls on `object`, whose error manager was set up by
// UseReturningErrors. False when libjpeg reported a fatal error inside the step; the object must then
// only be destroyed. A fatal error leaves the step by longjmp, so the step keeps no object with a
// destructor alive across its libjpeg calls.
bool RunJpegStep(j_common_ptr object, void (*step)(void* context), void* context);

// The same for any callable.
template <typename Step>
bool RunJpegStep(j_common_ptr object, Step& step) {
    return RunJpegStep(object, [](void* context) { (*static_cast<Step*>(context))(); }, &step);
}

}  // namespace norvax
