/*
 * Reads a directory's subdirectories and rebuilds the whole list from them. setDirectory() does
 * this for callers and for an activated entry alike: it cleans the path, reads through the source,
 * and only then lets fill() replace the rows. Each row keeps its full path and its depth in two
 * item roles; pathAt() and openEntry() use the path, the delegate uses the depth, and the text
 * serves display alone.
 */
#include "widgets/directory_list_box.h"

#include <QApplication>
#include <QDir>
#include <QStyle>
#include <QStyledItemDelegate>

#include "engine/errors.h"
#include "engine/path_text.h"
#include "widgets/browse_source.h"

namespace ostrivel {

namespace {

constexpr int kPathRole = Qt::UserRole;
constexpr int kLevelRole = Qt::UserRole + 1;

// Indents each entry by its depth, as a tree would, without the overhead of a tree view.
class IndentDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Multiplying before halving keeps odd products to half a pixel of loss: with a font 15
        // pixels high, level 1 moves by 7 and level 3 by 22.
        const int indent = option->fontMetrics.height() * index.data(kLevelRole).toInt() / 2;
        option->rect.adjust(indent, 0, 0, 0);
    }
};

// The chain of directories from the root down to `path`: "/", "/home", "/home/a".
QStringList ancestry(const QString& path) {
    QStringList chain{QStringLiteral("/")};
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    QString current;
    for (const QString& part : parts) {
        current += u'/' + part;
        chain.append(current);
    }
    return chain;
}

QString childPath(const QString& directory, const QString& name) {
    // The root already ends in "/", so joining it like the others would give "//usr".
    return directory == QStringLiteral("/") ? u'/' + name : directory + u'/' + name;
}

}  // namespace

QString normalizedDirectory(const QString& path) {
    // A relative path counts from the program's working directory, and so does an empty one.
    return QDir::cleanPath(QDir(path).absolutePath());
}

DirectoryListBox::DirectoryListBox(BrowseSource& source, QWidget* parent)
    : QListWidget(parent), source_(source) {
    setItemDelegate(new IndentDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::itemActivated, this, &DirectoryListBox::openEntry);
}

void DirectoryListBox::setDirectory(const QString& path) {
    const QString target = normalizedDirectory(path);
    const QStringList subdirectories = source_.subdirectories(target);  // may throw: list unchanged
    // Compared before fill() overwrites directory_; opening the same directory again rereads it
    // without a signal.
    const bool differs = target != directory_;
    fill(target, subdirectories);
    if (differs) {
        emit changed();
    }
}

QString DirectoryListBox::pathAt(int row) const {
    const QListWidgetItem* entry = item(row);
    return entry != nullptr ? entry->data(kPathRole).toString() : QString();
}

void DirectoryListBox::openEntry(QListWidgetItem* entry) {
    if (entry == nullptr) {
        return;
    }
    try {
        // The path is a copy, which matters because fill() deletes `entry` with the other rows.
        // Errors become a signal here, as an exception must not pass through Qt's event handling.
        setDirectory(entry->data(kPathRole).toString());
    } catch (const EngineError& error) {
        emit openFailed(error.message());
    } catch (const std::exception& error) {
        emit openFailed(QString::fromLocal8Bit(error.what()));
    }
}

void DirectoryListBox::fill(const QString& path, const QStringList& subdirectories) {
    directory_ = path;
    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QStringList chain = ancestry(path);
    for (int level = 0; level < chain.size(); ++level) {
        const QString& dir = chain[level];
        auto* entry =
            new QListWidgetItem(open, displayPath(level == 0 ? dir : dir.section(u'/', -1)), this);
        entry->setData(kPathRole, dir);
        entry->setData(kLevelRole, level);
    }
    // The last row of the chain is the current directory: "/home/a" has the rows 0 to 2, so row 2
    // is selected.
    setCurrentRow(static_cast<int>(chain.size()) - 1);
    for (const QString& name : subdirectories) {
        auto* entry = new QListWidgetItem(closed, displayPath(name), this);
        entry->setData(kPathRole, childPath(path, name));
        entry->setData(kLevelRole, chain.size());
    }
}

}  // namespace ostrivel
