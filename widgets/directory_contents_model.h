// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "widgets/browse_source.h"

namespace ostrivel {

// A row above the directory's entries that is known before any is read (the directory list's
// path from the root).
struct HeadRow {
    QString text;
    QString path;
    int level = 0;
};

// A step from the rows shown to the rows of a refresh, applied in order: `count` rows removed at
// `at`, or the new list's rows `at` to `at + count` inserted there.
struct ListEdit {
    bool insert = false;
    int at = 0;
    int count = 0;
    friend bool operator==(const ListEdit&, const ListEdit&) = default;
};

// More edits than this and a refresh replaces the whole list instead: cheaper for the view than
// thousands of separate insertions and removals.
constexpr std::size_t kMostListEdits = 64;

// The edits that turn `before` into `after`, both in browseOrder; it stops once it has more than
// kMostListEdits.
std::vector<ListEdit> listEdits(const QStringList& before, const QStringList& after);

// The rows of one browsing list: the head rows, then the entries of one directory that a filter
// keeps, in browseOrder. The directory is read on a thread of its own and the rows arrive in
// sorted steps a few times a second, so a directory of a million entries never holds up the
// window; starting another read replaces the one in progress, whose results are dropped. A
// refresh reads the directory again behind the rows shown and then applies only what changed,
// so the current row and the scroll position stay where they were.
class DirectoryContentsModel : public QAbstractListModel {
    Q_OBJECT

  public:
    enum Role { PathRole = Qt::UserRole, LevelRole };
    using Filter = std::function<bool(const BrowseEntry&)>;

    explicit DirectoryContentsModel(QObject* parent = nullptr);
    ~DirectoryContentsModel() override;

    // Shows `head` at once, then the entries of `reader` (the directory `directory`) that `keep`
    // accepts as they are read; a null reader shows the head alone.
    void start(const QString& directory, QList<HeadRow> head,
               std::unique_ptr<DirectoryReader> reader, Filter keep);
    // Reads the directory shown again through `reader`; the rows shown stay until the new read
    // is complete, then the entries that went are removed and those that came are inserted.
    void refresh(std::unique_ptr<DirectoryReader> reader, Filter keep);
    void setIcons(QIcon headIcon, QIcon entryIcon);

    bool isReading() const { return reading_ != nullptr; }
    // Stops the read in progress and those replaced, and returns once their threads have ended:
    // the readers use what the source they came from owns, which may go first.
    void stopReading();
    const QString& directory() const { return directory_; }
    int headCount() const { return static_cast<int>(head_.size()); }
    // The row that stands for `path`; -1 when none does.
    int rowOfPath(const QString& path) const;
    // The entries shown so far, in the list's order, as read (lossless).
    const QStringList& names() const { return names_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Where row `row` stands in the tree of a list with head rows ("Level 3, in home"); empty
    // for a list without.
    QString treePlace(int row) const;

  signals:
    // The directory has been read to its end.
    void finished();
    // While a read is in progress, a few times a second: how many entries it has kept so far.
    void readProgress(qsizetype kept);
    // Reading stopped at an error; what was read so far stays.
    void failed(const QString& message);

  private:
    class Reading;
    void startReading(std::unique_ptr<DirectoryReader> reader, Filter keep,
                      const QStringList* previous);
    void show(quint64 generation, const QStringList& sorted);
    // The whole new list of a refresh, and the edits that make it from the rows shown.
    void replace(quint64 generation, const QStringList& sorted, const std::vector<ListEdit>& edits);
    void progress(quint64 generation, qsizetype kept);
    // The read of `generation` has ended, at an error when `error` is not empty.
    void end(quint64 generation, const QString& error);
    void retire(std::unique_ptr<Reading> reading);

    QString directory_;
    QList<HeadRow> head_;
    QStringList names_;
    QIcon headIcon_;
    QIcon entryIcon_;
    quint64 generation_ = 0;
    std::unique_ptr<Reading> reading_;
    // Reads that were replaced: told to stop, joined when they have.
    std::vector<std::unique_ptr<Reading>> retired_;
};

}  // namespace ostrivel
