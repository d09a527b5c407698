// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/layout/text_fit.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <vector>

namespace ostrivel {

namespace {

// Drops the last character, never half of a surrogate pair.
void chopOneCharacter(QString& text) {
    const qsizetype size = text.size();
    if (size >= 2 && text.at(size - 1).isLowSurrogate() && text.at(size - 2).isHighSurrogate()) {
        text.chop(2);
    } else {
        text.chop(1);
    }
}

// The positions after each user-perceived character, so a line never splits an accent from its
// letter.
std::vector<qsizetype> characterEnds(const QString& text) {
    std::vector<qsizetype> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() > 0) {
        ends.push_back(finder.position());
    }
    return ends;
}

// Of the ends from `first` on, the index of the last whose line from `start` fits in `width`;
// `first` itself when none fits. A longer line is never narrower, so the search gallops out from
// `first` and then halves: a line costs measurements of about its own length, not of the rest
// of the text, which keeps a path of many thousand characters from taking quadratic time.
std::size_t lastFittingEnd(const QString& text, qsizetype start, const std::vector<qsizetype>& ends,
                           std::size_t first, int width, PageDevice& device) {
    const auto fitsUpTo = [&](std::size_t index) {
        return device.textWidth(text.mid(start, ends[index] - start)) <= width;
    };
    std::size_t fits = first;
    std::size_t high = ends.size();
    for (std::size_t step = 1; fits + step < ends.size(); step *= 2) {
        if (!fitsUpTo(fits + step)) {
            high = fits + step;
            break;
        }
        fits += step;
    }
    std::size_t low = fits + 1;
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (fitsUpTo(middle)) {
            fits = middle;
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return fits;
}

// Where a line that may run up to `fitEnd` ends after a `wanted` that stands after `from`, on a
// character's end; 0 when none does.
qsizetype endAfterLast(const QString& text, QChar wanted, qsizetype from, qsizetype fitEnd,
                       const std::vector<qsizetype>& ends) {
    for (qsizetype at = text.lastIndexOf(wanted, fitEnd - 1); at >= from;
         at = text.lastIndexOf(wanted, at - 1)) {
        if (std::binary_search(ends.begin(), ends.end(), at + 1)) {
            return at + 1;
        }
        if (at == 0) {
            break;
        }
    }
    return 0;
}

// The end of a line that may run up to `fitEnd`: after the last "/" in it, so a path breaks
// between its names wherever one is in reach (but a line of the "/" alone, which would break
// the name after it all the same), else after a blank in the line's second half, else `fitEnd`
// itself. A "/" or blank that carries a combining mark is no break.
qsizetype breakAt(const QString& text, qsizetype start, qsizetype fitEnd,
                  const std::vector<qsizetype>& ends) {
    if (const qsizetype slash = endAfterLast(text, QChar(u'/'), start + 1, fitEnd, ends)) {
        return slash;
    }
    const qsizetype half = start + (fitEnd - start + 1) / 2;
    if (const qsizetype blank =
            endAfterLast(text, QChar(u' '), std::max(start, half - 1), fitEnd, ends)) {
        return blank;
    }
    return fitEnd;
}

}  // namespace

QString cutToWidth(QString text, int width, PageDevice& device, int* cutWidth) {
    int measured = device.textWidth(text);
    while (!text.isEmpty() && measured > width) {
        chopOneCharacter(text);
        measured = device.textWidth(text);
    }
    if (cutWidth != nullptr) {
        *cutWidth = measured;
    }
    return text;
}

QStringList breakIntoLines(const QString& text, int width, PageDevice& device) {
    if (device.textWidth(text) <= width) {
        return {text};
    }
    const std::vector<qsizetype> ends = characterEnds(text);
    QStringList lines;
    qsizetype start = 0;
    std::size_t first = 0;  // the first end after `start`
    while (first < ends.size()) {
        const std::size_t fit = lastFittingEnd(text, start, ends, first, width, device);
        if (ends[fit] == text.size()) {
            lines << text.mid(start);
            break;
        }
        const qsizetype end = breakAt(text, start, ends[fit], ends);
        lines << text.mid(start, end - start);
        start = end;
        while (first < ends.size() && ends[first] <= start) {
            ++first;
        }
    }
    return lines;
}

QStringList wordsOf(const QString& text) {
    QStringList words;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u' ') {
            ++end;
        }
        while (end < text.size() && text[end] == u' ') {
            ++end;
        }
        words << text.mid(start, end - start);
        start = end;
    }
    return words;
}

namespace {

QString withoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ') {
        --end;
    }
    return text.left(end);
}

}  // namespace

QStringList breakBetweenWords(const QStringList& pieces, int width, PageDevice& device) {
    // Every page's heading comes here, and almost always fits whole: one measurement then
    // does, as a longer line is never narrower than the start of it.
    const QString whole = pieces.join(QString());
    if (whole.isEmpty()) {
        return {};
    }
    if (device.textWidth(withoutTrailingBlanks(whole)) <= width) {
        return {whole};
    }
    QStringList lines;
    QString line;
    // The blanks at the end of the text stay: only a break drops them.
    const auto flush = [&](bool atBreak) {
        if (!line.isEmpty()) {
            lines << (atBreak ? withoutTrailingBlanks(line) : line);
            line.clear();
        }
    };
    for (const QString& piece : pieces) {
        if (device.textWidth(withoutTrailingBlanks(line + piece)) <= width) {
            line += piece;
            continue;
        }
        flush(true);
        if (device.textWidth(withoutTrailingBlanks(piece)) <= width) {
            line = piece;
            continue;
        }
        // The blanks after a broken word stay with its last line, so the next word does not
        // run into it.
        const QString word = withoutTrailingBlanks(piece);
        QStringList broken = breakIntoLines(word, width, device);
        line = broken.takeLast() + piece.mid(word.size());
        lines << broken;
    }
    flush(false);
    return lines;
}

QString endToWidth(const QString& text, const QString& prefix, int width, PageDevice& device) {
    const std::vector<qsizetype> ends = characterEnds(text);
    if (ends.empty()) {
        return {};
    }
    // Character starts from the last back: the further back, the wider, so halve between the
    // last start known to fit and the first known not to.
    std::vector<qsizetype> starts{0};
    starts.insert(starts.end(), ends.begin(), ends.end() - 1);
    const auto fitsFrom = [&](std::size_t index) {
        return device.textWidth(prefix + text.mid(starts[index])) <= width;
    };
    std::size_t low = 0;  // fits from here on, once found
    std::size_t high = starts.size() - 1;
    if (fitsFrom(0)) {
        return text;
    }
    while (low + 1 < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (fitsFrom(middle)) {
            high = middle;
        } else {
            low = middle;
        }
    }
    qsizetype from = starts[high];
    const qsizetype slash = text.indexOf(u'/', from);
    if (slash >= 0 && slash - from <= (text.size() - from) / 2) {
        from = slash;
    }
    return text.mid(from);
}

}  // namespace ostrivel
