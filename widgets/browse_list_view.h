#pragma once

#include <QListView>

#include "widgets/directory_contents_model.h"

namespace ostrivel {

// A browsing list over a DirectoryContentsModel: one line per row, each line the same height,
// rows indented by their level, and only whole lines shown (see placeInWholeLines).
class BrowseListView : public QListView {
    Q_OBJECT

  public:
    explicit BrowseListView(QWidget* parent = nullptr);

    DirectoryContentsModel& contents() { return *contents_; }
    const DirectoryContentsModel& contents() const { return *contents_; }
    // True while the directory is still being read.
    bool isReading() const { return contents_->isReading(); }

    int count() const { return contents_->rowCount(); }
    // What row `row` shows, and the path it stands for.
    QString textAt(int row) const;
    QString pathAt(int row) const;
    int currentRow() const { return currentIndex().row(); }
    void setCurrentRow(int row) { setCurrentIndex(contents_->index(row)); }

    int lineHeight() const { return lineHeight_; }
    void setLineHeight(int pixels);
    // Takes `within`'s place, as high as fits whole lines inside it and no higher, so the last
    // line is never cut.
    void placeInWholeLines(const QRect& within);

  private:
    DirectoryContentsModel* contents_;
    int lineHeight_ = 16;
};

// The height of the highest list inside `height` pixels whose frames take `frame` pixels
// above and below and whose lines are `lineHeight` high: a whole number of lines.
int wholeLinesHeight(int height, int frame, int lineHeight);

}  // namespace ostrivel
