#include "engine/print_engine.h"

namespace ostrivel {

PrintEngine::PrintEngine(ListingSettings& settings, Host& host, PageDevice& device,
                         PrintDialog& dialog, FileSystem& fileSystem)
    : settings_(settings),
      host_(host),
      device_(device),
      dialog_(dialog),
      fileSystem_(fileSystem),
      collator_(Collator::forSystemLocale()) {}

}  // namespace ostrivel
