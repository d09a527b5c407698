// Qt's PDF writer compresses every page's content at zlib's default level and offers no setting
// for it. A listing's pages are text operators whose compression at the default level costs a
// third of the whole run; at level 3 they compress almost as well (about a fifth larger) in half
// the time. So the programs that write listings put this definition of zlib's deflateInit_ before
// zlib's own: a request for the default level gets level 3, any other request is passed on as it
// is. It must be linked into the executable itself (the print library adds it to the sources of
// every target that links it), since only there does it come before zlib in symbol lookup.
#include <dlfcn.h>
#include <zlib.h>

namespace {

constexpr int kListingLevel = 3;

using DeflateInit = int (*)(z_streamp, int, const char*, int);

DeflateInit zlibDeflateInit() {
    static const auto real = reinterpret_cast<DeflateInit>(dlsym(RTLD_NEXT, "deflateInit_"));
    return real;
}

}  // namespace

extern "C" int deflateInit_(z_streamp stream, int level, const char* version, int streamSize) {
    const DeflateInit real = zlibDeflateInit();
    if (real == nullptr) {
        return Z_VERSION_ERROR;
    }
    return real(stream, level == Z_DEFAULT_COMPRESSION ? kListingLevel : level, version,
                streamSize);
}
