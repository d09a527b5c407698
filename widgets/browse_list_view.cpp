#include "widgets/browse_list_view.h"

#include <QStyledItemDelegate>
#include <algorithm>

namespace ostrivel {

namespace {

constexpr int kLayoutBatch = 10000;

// Lines of one height, each indented by its level as a tree would be, without the overhead of
// a tree view.
class LineDelegate : public QStyledItemDelegate {
  public:
    explicit LineDelegate(const BrowseListView* view) : QStyledItemDelegate(nullptr), view_(view) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {QStyledItemDelegate::sizeHint(option, index).width(), view_->lineHeight()};
    }

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const int level = index.data(DirectoryContentsModel::LevelRole).toInt();
        option->rect.adjust(option->fontMetrics.height() * level / 2, 0, 0, 0);
    }

  private:
    const BrowseListView* view_;
};

}  // namespace

int wholeLinesHeight(int height, int frame, int lineHeight) {
    const int lines = std::max(1, (height - 2 * frame) / std::max(1, lineHeight));
    return 2 * frame + lines * lineHeight;
}

BrowseListView::BrowseListView(QWidget* parent)
    : QListView(parent), contents_(new DirectoryContentsModel(this)) {
    auto* delegate = new LineDelegate(this);
    delegate->setParent(this);
    setItemDelegate(delegate);
    setModel(contents_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // Laying out a million rows at once would hold the window up for a tenth of a second each
    // time a step of a big directory arrives; in batches the event loop turns in between.
    setLayoutMode(QListView::Batched);
    setBatchSize(kLayoutBatch);
    // A scroll bar across the bottom would cut the last line; long names are elided instead.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideMiddle);
    setLineHeight(fontMetrics().height());
}

QString BrowseListView::textAt(int row) const {
    return contents_->index(row).data(Qt::DisplayRole).toString();
}

QString BrowseListView::pathAt(int row) const {
    return contents_->index(row).data(DirectoryContentsModel::PathRole).toString();
}

void BrowseListView::setLineHeight(int pixels) {
    lineHeight_ = std::max(1, pixels);
    const int icon = std::max(1, lineHeight_ - 2);
    setIconSize(QSize(icon, icon));
    scheduleDelayedItemsLayout();
}

void BrowseListView::placeInWholeLines(const QRect& within) {
    setGeometry(within.x(), within.y(), within.width(),
                wholeLinesHeight(within.height(), frameWidth(), lineHeight_));
}

}  // namespace ostrivel
