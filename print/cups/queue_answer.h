// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

namespace ostrivel {

class CupsConnection;

// libcups says only "The printer or class does not exist" when a lookup of a queue fails, whatever
// the server answered: bytes that are no HTTP, an IPP status that means nothing, a page of
// attributes without a queue's name. Asks the server once more for the queue `name` (the default
// queue when empty) and throws PrintError naming the server and what it answered when that was no
// sound IPP answer, or when the server went away; returns when it said that there is no such
// queue (or, for the default, that it keeps none), or named one. Throws PrintCanceled or the
// no-answer PrintError as a call does.
void checkQueueAnswer(CupsConnection& connection, const QByteArray& name);

}  // namespace ostrivel
