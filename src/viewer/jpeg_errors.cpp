#include "viewer/jpeg_errors.h"

namespace norvax {
namespace {

// In place of the standard handler, which writes the message, destroys the object and exits.
[[noreturn]] void ReturnOnFatalError(j_common_ptr object) {
    (*object->err->output_message)(object);
    std::longjmp(reinterpret_cast<JpegErrorManager*>(object->err)->returnPoint, 1);
}

}  // namespace

jpeg_error_mgr* UseReturningErrors(JpegErrorManager* errors) {
    jpeg_std_error(&errors->standard);
    errors->standard.error_exit = ReturnOnFatalError;
    return &errors->standard;
}

bool RunJpegStep(j_common_ptr object, void (*step)(void* context), void* context) {
    if (setjmp(reinterpret_cast<JpegErrorManager*>(object->err)->returnPoint) != 0) return false;
    step(context);
    return true;
}

}  // namespace norvax
