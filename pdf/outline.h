// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

#include "pdf/pdf_output.h"

namespace ostrivel::pdf {

// The document outline (bookmarks), written as it grows: an item goes to the file as soon as
// nothing more can change it (its next sibling has come, or its parent has ended), so only the
// items on the path from the top to the newest are held, however many there are. Each title goes
// to the file at once as an object of its own, so a deep tree's open items hold no path texts,
// whose lengths would add up with the square of the depth.
//
// Top-level items show their children; deeper items start closed.
class Outline {
  public:
    explicit Outline(PdfOutput& out);

    // An item at `level` (0 for the top; deeper than the newest item's level + 1 counts as one
    // below it) that shows page object `page` from `top` points down from the page's top edge.
    void add(const QString& title, int level, int page, double left, double top);
    bool empty() const { return first_ == 0; }
    // Writes the open items and the outline's root; the root's object number, 0 when empty.
    int finish();

  private:
    struct Item {
        int number = 0;
        int parent = 0;
        int previous = 0;
        int first = 0;
        int last = 0;
        int children = 0;
        int title = 0;  // the object of its title text
        int page = 0;
        double left = 0;
        double top = 0;
    };
    void close(Item& item, int next, bool open);

    PdfOutput& out_;
    int root_ = 0;
    int first_ = 0;
    int last_ = 0;
    int topCount_ = 0;
    int visible_ = 0;              // items the viewer shows at first
    std::vector<Item> open_;       // by level
    std::vector<int> lastClosed_;  // by level: the latest closed item, until a sibling comes
};

}  // namespace ostrivel::pdf
