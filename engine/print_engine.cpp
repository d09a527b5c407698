#include "engine/print_engine.h"

namespace ostrivel {

PrintEngine::PrintEngine(ListingSettings& settings, Host& host, PageDevice& device,
                         FileSystem& fileSystem)
    : settings_(settings),
      host_(host),
      device_(device),
      fileSystem_(fileSystem),
      collator_(Collator::forSystemLocale()) {}

}  // namespace ostrivel
