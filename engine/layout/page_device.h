// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace ostrivel {

// The page device the engine prints on: a print job with a canvas.
//
// Call order: begin(), then any number of font, text and newPage() calls, then exactly one of
// finish() or abort(). printing() is true from begin() until finish() or abort() returns.
// newPage() is only called between pages of an open job. abort() is only called while printing().
//
// Coordinates are integer device pixels, origin at the top-left corner of the printable area,
// y downward. drawText() draws the text with the top-left corner of its box at (x, y), that is
// its baseline at y + ascent. Font metrics (textWidth, textHeight) come from the printing device
// itself, never from the screen.
//
// Failures are thrown as EngineError: begin() throws "Printer selected is not valid" when the
// job cannot be opened; finish() throws with the system's reason when the finished job cannot be
// handed over. The destructor never throws, and discards a job that is still open.
class PageDevice {
  public:
    virtual ~PageDevice() = default;

    virtual void begin() = 0;
    virtual void newPage() = 0;
    virtual void finish() = 0;
    virtual void abort() = 0;
    virtual bool printing() const = 0;

    // Resolution in pixels per inch, valid once the job is open.
    virtual int pixelsX() const = 0;
    virtual int pixelsY() const = 0;
    // The printable area in device pixels, valid once the job is open: the sheet of the job's
    // page layout in its orientation, less the printer's own margins. The listing lays itself out
    // inside it.
    virtual int printableWidth() const = 0;
    virtual int printableHeight() const = 0;

    // An empty name leaves the face unchanged. The font persists from one job to the next.
    virtual void setFontName(const QString& name) = 0;
    virtual void setFontSize(int points) = 0;
    virtual void setBold(bool bold) = 0;

    // The document's title, given before begin(): the heading of the listing's first page.
    virtual void setDocumentTitle(const QString& title) = 0;
    // Says that the next text drawn, at `y` on the current page, is the line of the directory
    // `path` (as the line shows it), so a device that keeps an outline can point at it.
    // Directories come in the listing's order, each after the one it lies in, so the paths
    // alone give the nesting.
    virtual void markDirectory(const QString& path, int y) = 0;

    virtual void drawText(int x, int y, const QString& text) = 0;
    // Width and height in device pixels in the current font; 0 for the empty text.
    virtual int textWidth(const QString& text) = 0;
    virtual int textHeight(const QString& text) = 0;
};

}  // namespace ostrivel
