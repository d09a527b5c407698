// SPDX-License-Identifier: GPL-3.0-or-later
#include "pdf/outline.h"

#include <algorithm>

#include "pdf/pdf_syntax.h"

namespace ostrivel::pdf {

// Turns a flat run of titles with levels into the linked objects of a PDF outline. add() reserves
// an item's number, closes the items it ends, links it to its parent and leaves it open; close()
// writes an item once its links are final. finish() closes what remains and writes the root, so it
// comes last.
Outline::Outline(PdfOutput& out) : out_(out) {}

void Outline::add(const QString& title, int level, int page, double left, double top) {
    if (root_ == 0) {
        root_ = out_.reserve();
    }
    // With just a top-level item open, level 5 becomes 1; the first item lands at 0, so a deeper
    // item finds its parent open.
    level = std::clamp(level, 0, static_cast<int>(open_.size()));
    // Everything deeper has ended; the item at this level is followed by the new one.
    Item item;
    item.number = out_.reserve();
    while (static_cast<int>(open_.size()) > level + 1) {
        close(open_.back(), 0, false);
        open_.pop_back();
    }
    if (static_cast<int>(open_.size()) == level + 1) {
        item.previous = open_.back().number;
        // The new number was reserved before this, so the finished sibling can name its successor.
        close(open_.back(), item.number, level == 0);
        open_.pop_back();
    }
    item.parent = level == 0 ? root_ : open_.back().number;
    if (level == 0) {
        if (first_ == 0) {
            first_ = item.number;
        }
        last_ = item.number;
        ++topCount_;
        ++visible_;
    } else {
        // The pops above left exactly `level` items, so the last is the parent, still unwritten
        // and free to change.
        Item& parent = open_.back();
        if (parent.first == 0) {
            parent.first = item.number;
        }
        parent.last = item.number;
        ++parent.children;
        if (level == 1) {
            ++visible_;  // the children of a top-level item show
        }
    }
    item.title = out_.reserve();
    out_.beginObject(item.title);
    out_ << textString(title);
    out_.endObject();
    item.page = page;
    item.left = left;
    item.top = top;
    open_.push_back(item);
}

void Outline::close(Item& item, int next, bool open) {
    out_.beginObject(item.number);
    std::string text = "<</Title ";
    appendInteger(text, item.title);
    text += " 0 R/Parent ";
    appendInteger(text, item.parent);
    text += " 0 R";
    if (item.previous != 0) {
        text += "/Prev ";
        appendInteger(text, item.previous);
        text += " 0 R";
    }
    if (next != 0) {
        text += "/Next ";
        appendInteger(text, next);
        text += " 0 R";
    }
    if (item.first != 0) {
        text += "/First ";
        appendInteger(text, item.first);
        text += " 0 R/Last ";
        appendInteger(text, item.last);
        text += " 0 R/Count ";
        // A positive count shows the children, a negative one hides them: three children give 3 or
        // -3. Direct children suffice for an open item, as its own children start closed.
        appendInteger(text, open ? item.children : -item.children);
    }
    text += "/Dest[";
    appendInteger(text, item.page);
    text += " 0 R/XYZ ";
    appendNumber(text, item.left, 2);
    text.push_back(' ');
    appendNumber(text, item.top, 2);
    text += " null]>>";
    out_ << text;
    out_.endObject();
}

int Outline::finish() {
    if (root_ == 0) {
        return 0;
    }
    while (!open_.empty()) {
        // Innermost first; the last one left is the top-level item, which is written open.
        close(open_.back(), 0, open_.size() == 1);
        open_.pop_back();
    }
    out_.beginObject(root_);
    out_ << "<</Type/Outlines/First ";
    out_.reference(first_);
    out_ << "/Last ";
    out_.reference(last_);
    out_ << "/Count " << visible_ << ">>";
    out_.endObject();
    return root_;
}

}  // namespace ostrivel::pdf
