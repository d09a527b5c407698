// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListView>
#include <QTimer>
#include <functional>

class QLabel;

#include "widgets/directory_contents_model.h"

namespace ostrivel {

// A browsing list over a DirectoryContentsModel: one line per row, each line the same height,
// rows indented by their level, and only whole lines shown (see placeInWholeLines). However deep
// the tree, the indent never takes more than two fifths of the width, so the deepest row's name
// stays in view. A read that takes a while says so in a note at the list's foot ("Reading…
// 412,000 files"), gone when the list is complete. A refresh keeps the current row.
class BrowseListView : public QListView {
    Q_OBJECT

  public:
    explicit BrowseListView(QWidget* parent = nullptr);

    DirectoryContentsModel& contents() { return *contents_; }
    const DirectoryContentsModel& contents() const { return *contents_; }
    // True while the directory is still being read.
    bool isReading() const { return contents_->isReading(); }

    int count() const { return contents_->rowCount(); }
    // The path that row `row` stands for.
    QString pathAt(int row) const;
    int currentRow() const { return currentIndex().row(); }
    void setCurrentRow(int row) { setCurrentIndex(contents_->index(row)); }

    // The note's text for the count so far, given as a number and as the number written with the
    // locale's separators: "Reading… 5,120 files".
    using ReadingNote = std::function<QString(qint64 count, const QString& number)>;
    void setReadingNote(ReadingNote note) { readingNote_ = std::move(note); }
    // How far a row of `level` is indented, in pixels.
    int indentOf(int level) const;

    int lineHeight() const { return lineHeight_; }
    void setLineHeight(int pixels);
    // Takes `within`'s place, as high as fits whole lines inside it and no higher, so the last
    // line is never cut.
    void placeInWholeLines(const QRect& within);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void showProgress(qsizetype kept);
    void hideNote();
    void placeNote();
    void keepCurrentRow();
    void restoreCurrentRow();

    DirectoryContentsModel* contents_;
    int lineHeight_ = 16;
    ReadingNote readingNote_;
    QLabel* note_ = nullptr;
    // Where the list stood before its rows were replaced: directory, current path, scroll.
    QString keptDirectory_;
    QString keptPath_;
    int keptScroll_ = 0;
};

// The height of the highest list inside `height` pixels whose frames take `frame` pixels
// above and below and whose lines are `lineHeight` high: a whole number of lines.
int wholeLinesHeight(int height, int frame, int lineHeight);

}  // namespace ostrivel
