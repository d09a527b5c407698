// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cups/cups.h>

#include "print/cups/cups_connection.h"
#include "print/cups/sheet_turn.h"

namespace ostrivel {

// The way the queue `dest` turns landscape pages: a queue with a PPD as the PPD says, since that
// is what CUPS's filters read; else as the printer's landscape-orientation-requested-preferred
// says; else a quarter counter-clockwise, as the filters turn pages for a queue without a PPD.
// Throws what the connection throws when the server stops answering or the user cancels.
LandscapeDirection queueLandscapeDirection(CupsConnection& connection, const cups_dest_t& dest);

}  // namespace ostrivel
