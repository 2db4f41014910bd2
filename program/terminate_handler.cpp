// What the program does when a C++ exception has nowhere to go: it ends at
// once, as std::abort() ends it.
//
// The standard library's default handler first writes the exception's type,
// demangled, to the standard error stream, which a windowed program does not
// have, and brings a whole C++ name demangler into the executable for that.
// Defining the default handler here keeps the library's, and with it the
// demangler, out of the static link. Linked into TolvaneIP.exe only.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
