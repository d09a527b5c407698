// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/browse_list_view.h"

#include <QLabel>
#include <QLocale>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <algorithm>

#include "engine/listing/text_format.h"
#include "engine/text/locale_separators.h"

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
        option->rect.adjust(view_->indentOf(level), 0, 0, 0);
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

    note_ = new QLabel(viewport());
    note_->setObjectName(QStringLiteral("readingNote"));
    note_->setAutoFillBackground(true);
    note_->setBackgroundRole(QPalette::ToolTipBase);
    note_->setForegroundRole(QPalette::ToolTipText);
    note_->setMargin(2);
    note_->hide();
    connect(contents_, &DirectoryContentsModel::readProgress, this, &BrowseListView::showProgress);
    connect(contents_, &DirectoryContentsModel::finished, this, &BrowseListView::hideNote);
    connect(contents_, &DirectoryContentsModel::failed, this, &BrowseListView::hideNote);
    connect(contents_, &QAbstractItemModel::modelAboutToBeReset, this,
            &BrowseListView::keepCurrentRow);
    connect(contents_, &QAbstractItemModel::modelReset, this, &BrowseListView::restoreCurrentRow);
}

int BrowseListView::indentOf(int level) const {
    const int deepest = std::max(1, contents_->headCount());
    const long long room = viewport()->width() * 2LL / 5;
    const long long step = fontMetrics().height() / 2;
    return static_cast<int>(std::min(level * step, level * room / deepest));
}

void BrowseListView::showProgress(qsizetype kept) {
    if (!readingNote_ || !contents_->isReading()) {
        return;
    }
    const QChar group = localeSeparators(QLocale::system()).thousands;
    note_->setText(
        readingNote_(static_cast<qint64>(kept), numberText(static_cast<qint64>(kept), group)));
    note_->adjustSize();
    placeNote();
    note_->show();
}

void BrowseListView::hideNote() {
    note_->hide();
}

void BrowseListView::placeNote() {
    const QRect area = viewport()->rect();
    note_->move(area.left(), area.bottom() + 1 - note_->height());
}

void BrowseListView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    placeNote();
}

void BrowseListView::keepCurrentRow() {
    keptDirectory_ = contents_->directory();
    keptPath_ = currentIndex().isValid() ? pathAt(currentRow()) : QString();
    keptScroll_ = verticalScrollBar()->value();
    if (!contents_->isReading()) {
        hideNote();
    }
}

// Only a refresh of the same directory keeps its place; a new directory starts at the top.
void BrowseListView::restoreCurrentRow() {
    if (contents_->directory() != keptDirectory_ || keptPath_.isEmpty()) {
        return;
    }
    const int row = contents_->rowOfPath(keptPath_);
    if (row >= 0) {
        setCurrentRow(row);
    }
    verticalScrollBar()->setValue(keptScroll_);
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
