#include "engine/directory_enumeration.h"

namespace ostrivel {

namespace {

// Placeholder until the POSIX enumeration is written: every directory is empty.
class PosixFileSystem : public FileSystem {
  public:
    OpenResult open(const SearchPath& path, bool matchAll) override {
        (void)path, (void)matchAll;
        return {};
    }
    FileInfo lookup(const DirectoryEnumeration& dir, const DirEntry& entry) override {
        (void)dir, (void)entry;
        return {};
    }
};

}  // namespace

std::unique_ptr<FileSystem> makePosixFileSystem() {
    return std::make_unique<PosixFileSystem>();
}

}  // namespace ostrivel
