#pragma once
// A system library opened by its soname the first time a service needs it,
// not at process start: a run that never makes a request or plays a sound
// does not map the library nor everything it pulls in. It stays open for the
// rest of the process (what it handed out may still be in use).
#include <string>

namespace engine {

class SharedLibrary {
public:
    // Opens the library; error() says why when it cannot be.
    explicit SharedLibrary(const char* soname);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }

    // Points fn at the named function; false, with error() naming it, when
    // the library is not open or lacks it.
    template <class Fn>
    bool take(Fn*& fn, const char* name) {
        fn = reinterpret_cast<Fn*>(symbol(name));
        return fn != nullptr;
    }

    // A table of the library's functions, filled by fill(library, table),
    // which takes each and says whether all were there. A table with any
    // missing comes back empty, its error field saying why: no half table.
    template <class Table, class Fill>
    static Table table(const char* soname, Fill fill) {
        Table t;
        SharedLibrary lib(soname);
        if (!fill(lib, t)) {
            t = Table{};
            t.error = lib.error();
        }
        return t;
    }

private:
    void* symbol(const char* name);

    std::string m_soname;
    void* m_handle = nullptr;
    std::string m_error;
};

} // namespace engine
