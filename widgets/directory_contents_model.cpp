// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/directory_contents_model.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/common/errors.h"
#include "engine/text/path_text.h"

namespace ostrivel {

namespace {

// Lists longer than this are freed on a thread of their own when they are replaced.
constexpr qsizetype kFreeAside = 20000;

// How often a read in progress shows what it has: often enough to look live, seldom enough
// that the list's new layout costs the window little.
constexpr std::chrono::milliseconds kShowInterval(50);
// Entries read before the first step is shown whatever the time; each later step at least
// doubles the list.
constexpr qsizetype kFirstStep = 4096;

QString childPath(const QString& directory, const QString& name) {
    return directory == QStringLiteral("/") ? u'/' + name : directory + u'/' + name;
}

// A million names take a tenth of a second or more to free: a long list is let go away from the
// window. Where another list still shares it, only a count goes down there.
void letGo(QStringList&& names) {
    if (names.size() > kFreeAside) {
        std::thread([names = std::move(names)]() mutable { names = {}; }).detach();
    } else {
        names = {};
    }
}

}  // namespace

namespace {

void addEdit(std::vector<ListEdit>& edits, bool insert, int at) {
    if (!edits.empty() && edits.back().insert == insert &&
        edits.back().at + (insert ? edits.back().count : 0) == at) {
        ++edits.back().count;
        return;
    }
    edits.push_back({insert, at, 1});
}

}  // namespace

std::vector<ListEdit> listEdits(const QStringList& before, const QStringList& after) {
    std::vector<ListEdit> edits;
    qsizetype old = 0;
    qsizetype fresh = 0;
    int at = 0;  // where the list being edited stands, in the new list's rows
    while ((old < before.size() || fresh < after.size()) && edits.size() <= kMostListEdits) {
        const bool oldLeft = old < before.size();
        const bool freshLeft = fresh < after.size();
        if (oldLeft && freshLeft && before.at(old) == after.at(fresh)) {
            ++old;
            ++fresh;
            ++at;
        } else if (oldLeft && (!freshLeft || browseOrder(before.at(old), after.at(fresh)))) {
            addEdit(edits, false, at);
            ++old;
        } else {
            addEdit(edits, true, at);
            ++fresh;
            ++at;
        }
    }
    return edits;
}

// One read on its own thread. It keeps its own sorted list, merges each new step into a fresh
// copy (the model shares the one before), and posts it to the model; the model drops the posts
// of a read it has replaced. A refresh posts only its whole list, with the edits from the rows
// that were shown when it began.
class DirectoryContentsModel::Reading {
  public:
    Reading(DirectoryContentsModel* model, quint64 generation,
            std::unique_ptr<DirectoryReader> reader, Filter keep,
            std::optional<QStringList> previous)
        : generation_(generation),
          previous_(std::move(previous)),
          thread_([this, model, reader = std::move(reader), keep = std::move(keep)] {
              run(model, *reader, keep);
          }) {}
    ~Reading() {
        stop();
        thread_.join();
    }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    quint64 generation() const { return generation_; }
    void stop() { stopped_.store(true, std::memory_order_relaxed); }

  private:
    void run(DirectoryContentsModel* model, DirectoryReader& reader, const Filter& keep) {
        QString error;
        try {
            read(model, reader, keep);
        } catch (const EngineError& e) {
            error = e.message();
        } catch (const std::exception& e) {
            error = QString::fromLocal8Bit(e.what());
        }
        // Let go here, where a list the model no longer shares costs the window nothing.
        previous_.reset();
        const quint64 generation = generation_;
        QMetaObject::invokeMethod(
            model, [model, generation, error] { model->end(generation, error); },
            Qt::QueuedConnection);
    }

    void read(DirectoryContentsModel* model, DirectoryReader& reader, const Filter& keep) {
        using Clock = std::chrono::steady_clock;
        QStringList sorted;
        QStringList fresh;
        auto shown = Clock::now();
        auto counted = shown;
        unsigned seen = 0;
        BrowseEntry entry;
        while (!stopped_.load(std::memory_order_relaxed) && reader.next(entry)) {
            if (keep(entry)) {
                fresh.append(std::move(entry.name));
            }
            if ((++seen & 255U) != 0) {
                continue;
            }
            const auto now = Clock::now();
            if (now - counted >= kShowInterval) {
                postCount(model, sorted.size() + fresh.size());
                counted = now;
            }
            if (previous_) {
                continue;  // a refresh shows nothing until it is complete
            }
            // Steps grow with the list, so a huge directory is merged a few dozen times, not
            // once per entry; a slow one still shows what it has a few times a second, each
            // step at least a quarter of what is shown.
            const bool big = fresh.size() >= std::max<qsizetype>(kFirstStep, sorted.size());
            const bool due = !fresh.isEmpty() && fresh.size() >= sorted.size() / 4 &&
                             now - shown >= kShowInterval;
            if (big || due) {
                post(model, merged(sorted, fresh));
                shown = Clock::now();
            }
        }
        if (stopped_.load(std::memory_order_relaxed)) {
            return;
        }
        merged(sorted, fresh);
        if (previous_) {
            std::vector<ListEdit> edits = listEdits(*previous_, sorted);
            // The rows shown are the model's until the edits arrive; none of them goes there.
            previous_.reset();
            postWhole(model, sorted, std::move(edits));
        } else {
            post(model, sorted);
        }
    }

    // Sorts `fresh` into `sorted`, empties it, and returns the new sorted list.
    static const QStringList& merged(QStringList& sorted, QStringList& fresh) {
        std::sort(fresh.begin(), fresh.end(), browseOrder);
        QStringList both;
        both.reserve(sorted.size() + fresh.size());
        std::merge(sorted.cbegin(), sorted.cend(), fresh.cbegin(), fresh.cend(),
                   std::back_inserter(both), browseOrder);
        sorted = std::move(both);
        fresh.clear();
        return sorted;
    }

    void post(DirectoryContentsModel* model, const QStringList& sorted) {
        const quint64 generation = generation_;
        QMetaObject::invokeMethod(
            model, [model, generation, sorted] { model->show(generation, sorted); },
            Qt::QueuedConnection);
    }

    void postWhole(DirectoryContentsModel* model, const QStringList& sorted,
                   std::vector<ListEdit> edits) {
        const quint64 generation = generation_;
        QMetaObject::invokeMethod(
            model,
            [model, generation, sorted, edits = std::move(edits)] {
                model->replace(generation, sorted, edits);
            },
            Qt::QueuedConnection);
    }

    void postCount(DirectoryContentsModel* model, qsizetype kept) {
        const quint64 generation = generation_;
        QMetaObject::invokeMethod(
            model, [model, generation, kept] { model->progress(generation, kept); },
            Qt::QueuedConnection);
    }

    const quint64 generation_;
    std::optional<QStringList> previous_;  // the reading thread's alone once it runs
    std::atomic<bool> stopped_{false};
    std::thread thread_;  // last, so that it starts once the rest is made
};

DirectoryContentsModel::DirectoryContentsModel(QObject* parent) : QAbstractListModel(parent) {}

// The reads are joined here, before QObject's destructor drops what they posted.
DirectoryContentsModel::~DirectoryContentsModel() {
    stopReading();
}

void DirectoryContentsModel::stopReading() {
    if (reading_) {
        reading_->stop();
    }
    for (const auto& old : retired_) {
        old->stop();
    }
    reading_.reset();
    retired_.clear();
}

void DirectoryContentsModel::setIcons(QIcon headIcon, QIcon entryIcon) {
    headIcon_ = std::move(headIcon);
    entryIcon_ = std::move(entryIcon);
}

void DirectoryContentsModel::start(const QString& directory, QList<HeadRow> head,
                                   std::unique_ptr<DirectoryReader> reader, Filter keep) {
    if (reading_) {
        retire(std::move(reading_));
    }
    beginResetModel();
    directory_ = directory;
    head_ = std::move(head);
    QStringList old = std::exchange(names_, {});
    endResetModel();
    letGo(std::move(old));
    startReading(std::move(reader), std::move(keep), nullptr);
}

void DirectoryContentsModel::refresh(std::unique_ptr<DirectoryReader> reader, Filter keep) {
    if (reading_) {
        // What is shown is not yet the directory's whole list: read it from the start.
        start(directory_, head_, std::move(reader), std::move(keep));
        return;
    }
    startReading(std::move(reader), std::move(keep), &names_);
}

void DirectoryContentsModel::startReading(std::unique_ptr<DirectoryReader> reader, Filter keep,
                                          const QStringList* previous) {
    ++generation_;
    if (reader) {
        std::optional<QStringList> before;
        if (previous != nullptr) {
            before = *previous;  // shared, not copied, until the rows change
        }
        reading_ = std::make_unique<Reading>(this, generation_, std::move(reader), std::move(keep),
                                             std::move(before));
    }
}

void DirectoryContentsModel::retire(std::unique_ptr<Reading> reading) {
    reading->stop();
    retired_.push_back(std::move(reading));
}

// The rows read so far are first added at the end, then moved to their sorted places as one
// layout change, so that the view keeps its current row and scroll position.
void DirectoryContentsModel::show(quint64 generation, const QStringList& sorted) {
    if (generation != generation_ || sorted.size() < names_.size()) {
        return;
    }
    const int head = headCount();
    const QModelIndexList before = persistentIndexList();
    QStringList kept;
    kept.reserve(before.size());
    for (const QModelIndex& index : before) {
        kept.append(index.row() >= head ? names_.at(index.row() - head) : QString());
    }
    const auto added = static_cast<int>(sorted.size() - names_.size());
    if (added > 0) {
        beginInsertRows({}, head + static_cast<int>(names_.size()),
                        head + static_cast<int>(sorted.size()) - 1);
    }
    names_ = sorted;
    if (added > 0) {
        endInsertRows();
    }
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex& index : from) {
        const qsizetype at = before.indexOf(index);
        if (at < 0 || index.row() < head) {
            to.append(index);
            continue;
        }
        const auto found =
            std::lower_bound(names_.cbegin(), names_.cend(), kept.at(at), browseOrder);
        to.append(this->index(head + static_cast<int>(found - names_.cbegin())));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void DirectoryContentsModel::replace(quint64 generation, const QStringList& sorted,
                                     const std::vector<ListEdit>& edits) {
    if (generation != generation_) {
        return;
    }
    const int head = headCount();
    if (edits.size() > kMostListEdits) {
        beginResetModel();
        QStringList old = std::exchange(names_, sorted);
        endResetModel();
        letGo(std::move(old));
        return;
    }
    for (const ListEdit& edit : edits) {
        const int first = head + edit.at;
        const int last = first + edit.count - 1;
        if (edit.insert) {
            beginInsertRows({}, first, last);
            for (int i = 0; i < edit.count; ++i) {
                names_.insert(edit.at + i, sorted.at(edit.at + i));
            }
            endInsertRows();
        } else {
            beginRemoveRows({}, first, last);
            names_.remove(edit.at, edit.count);
            endRemoveRows();
        }
    }
    // Equal by now; this shares the read's list instead of keeping a copy. The names it held are
    // the old read's, held nowhere else.
    letGo(std::exchange(names_, sorted));
}

void DirectoryContentsModel::progress(quint64 generation, qsizetype kept) {
    if (reading_ && reading_->generation() == generation) {
        emit readProgress(kept);
    }
}

void DirectoryContentsModel::end(quint64 generation, const QString& error) {
    if (reading_ && reading_->generation() == generation) {
        reading_.reset();
        if (error.isEmpty()) {
            emit finished();
        } else {
            emit failed(error);
        }
        return;
    }
    std::erase_if(retired_, [generation](const std::unique_ptr<Reading>& old) {
        return old->generation() == generation;
    });
}

int DirectoryContentsModel::rowOfPath(const QString& path) const {
    for (int row = 0; row < headCount(); ++row) {
        if (head_.at(row).path == path) {
            return row;
        }
    }
    const QString prefix = childPath(directory_, QString());
    if (!path.startsWith(prefix)) {
        return -1;
    }
    const QString name = path.mid(prefix.size());
    const auto found = std::lower_bound(names_.cbegin(), names_.cend(), name, browseOrder);
    if (found == names_.cend() || *found != name) {
        return -1;
    }
    return headCount() + static_cast<int>(found - names_.cbegin());
}

int DirectoryContentsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : headCount() + static_cast<int>(names_.size());
}

// A list with head rows shows a tree as indented lines; assistive technology hears each line's
// depth and the folder it stands in instead.
QString DirectoryContentsModel::treePlace(int row) const {
    const int head = headCount();
    if (head == 0) {
        return {};
    }
    const int level = row < head ? head_.at(row).level : head;
    if (level == 0) {
        return QCoreApplication::translate("ostrivel::FolderList", "Level %1").arg(1);
    }
    const QString parent = head_.at(std::min(level, head) - 1).text;
    return QCoreApplication::translate("ostrivel::FolderList", "Level %1, in %2",
                                       "the depth of a folder in the tree, and its parent")
        .arg(QString::number(level + 1), parent);
}

QVariant DirectoryContentsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const int head = headCount();
    const bool isHead = index.row() < head;
    switch (role) {
        case Qt::DisplayRole:
            return isHead ? head_.at(index.row()).text : displayPath(names_.at(index.row() - head));
        case Qt::DecorationRole:
            return isHead ? headIcon_ : entryIcon_;
        case PathRole:
            return isHead ? head_.at(index.row()).path
                          : childPath(directory_, names_.at(index.row() - head));
        case LevelRole:
            return isHead ? head_.at(index.row()).level : head;
        case Qt::AccessibleDescriptionRole:
            return treePlace(index.row());
        default:
            return {};
    }
}

}  // namespace ostrivel
