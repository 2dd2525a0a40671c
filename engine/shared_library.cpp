/*
 * Opens a library with dlopen and looks up its functions, keeping the first failure as the error
 * text.
 */
#include "engine/shared_library.h"

#include <dlfcn.h>

namespace engine {
namespace {

std::string lastDlError() {
    const char* e = dlerror();
    return e ? std::string(e) : std::string("unknown error");
}

} // namespace

SharedLibrary::SharedLibrary(const char* soname) : m_soname(soname) {
    // Local: its symbols resolve nothing else in the process.
    m_handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) m_error = m_soname + " cannot be loaded: " + lastDlError();
}

void* SharedLibrary::symbol(const char* name) {
    if (!m_handle) return nullptr;
    // Clears any older error, so the text read after a failed dlsym belongs to this lookup.
    dlerror();
    void* p = dlsym(m_handle, name);
    if (!p && m_error.empty()) m_error = m_soname + " has no " + name + ": " + lastDlError();
    return p;
}

} // namespace engine
