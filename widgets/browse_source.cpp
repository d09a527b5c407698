#include "widgets/browse_source.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/errors.h"
#include "engine/path_text.h"

namespace ostrivel {

namespace {

// File system types that hold no files of their own.
const QSet<QString>& pseudoFileSystems() {
    static const QSet<QString> types = {
        QStringLiteral("proc"),        QStringLiteral("sysfs"),
        QStringLiteral("cgroup"),      QStringLiteral("cgroup2"),
        QStringLiteral("devpts"),      QStringLiteral("devtmpfs"),
        QStringLiteral("mqueue"),      QStringLiteral("debugfs"),
        QStringLiteral("tracefs"),     QStringLiteral("securityfs"),
        QStringLiteral("pstore"),      QStringLiteral("bpf"),
        QStringLiteral("configfs"),    QStringLiteral("fusectl"),
        QStringLiteral("hugetlbfs"),   QStringLiteral("autofs"),
        QStringLiteral("binfmt_misc"), QStringLiteral("efivarfs"),
        QStringLiteral("rpc_pipefs"),  QStringLiteral("nsfs"),
        QStringLiteral("selinuxfs"),   QStringLiteral("fuse.gvfsd-fuse"),
        QStringLiteral("fuse.portal"),
    };
    return types;
}

bool isBelowPseudoTree(const QString& mountPoint) {
    for (const char* top : {"/proc", "/sys", "/dev"}) {
        const QString prefix = QString::fromLatin1(top);
        if (mountPoint == prefix || mountPoint.startsWith(prefix + u'/')) {
            return true;
        }
    }
    return false;
}

// mountinfo escapes blanks, tabs, newlines and backslashes as a backslash and three octal digits.
QString unescapeMountField(const QByteArray& field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code >= 0 && code < 256) {
                out.append(static_cast<char>(code));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return pathFromBytes(out);
}

// The labels of the block devices that have one, from the links in /dev/disk/by-label.
QHash<QString, QString> deviceLabels() {
    QHash<QString, QString> labels;
    const QDir byLabel(QStringLiteral("/dev/disk/by-label"));
    for (const QFileInfo& link : byLabel.entryInfoList(QDir::System | QDir::Files)) {
        // The link names escape blanks as \x20.
        QString label = link.fileName();
        label.replace(QStringLiteral("\\x20"), QStringLiteral(" "));
        labels.insert(link.canonicalFilePath(), label);
    }
    return labels;
}

// Reads with readdir; an entry whose type the file system does not give, or a link, is looked up
// to tell whether it leads to a directory.
class PosixDirectoryReader : public DirectoryReader {
  public:
    explicit PosixDirectoryReader(const QString& directory)
        : dir_(::opendir(bytesFromPath(directory).constData()), ::closedir), path_(directory) {
        if (!dir_) {
            throw EngineError(
                QStringLiteral("Cannot read %1: %2").arg(displayPath(directory), errnoText(errno)));
        }
    }

    bool next(BrowseEntry& out) override {
        for (;;) {
            errno = 0;
            const dirent* entry = ::readdir(dir_.get());
            if (entry == nullptr) {
                if (errno != 0) {
                    throw EngineError(QStringLiteral("Cannot read %1: %2")
                                          .arg(displayPath(path_), errnoText(errno)));
                }
                return false;
            }
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
                continue;
            }
            out.isDirectory = entry->d_type == DT_DIR;
            if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
                struct stat st {};
                out.isDirectory = ::fstatat(::dirfd(dir_.get()), entry->d_name, &st, 0) == 0 &&
                                  S_ISDIR(st.st_mode);
            }
            out.name = pathFromBytes(QByteArray(entry->d_name));
            return true;
        }
    }

  private:
    std::unique_ptr<DIR, int (*)(DIR*)> dir_;
    QString path_;
};

class SystemBrowseSource : public BrowseSource {
  public:
    std::vector<Drive> drives() override {
        QFile file(QStringLiteral("/proc/self/mountinfo"));
        if (!file.open(QIODevice::ReadOnly)) {
            return {Drive{QStringLiteral("/"), QStringLiteral("/")}};
        }
        std::vector<Drive> found = parseMountInfo(file.readAll(), deviceLabels());
        // A mount of a single file (as containers bind their resolv.conf) is no place to browse.
        std::erase_if(found, [](const Drive& d) { return !QFileInfo(d.mountPoint).isDir(); });
        return found;
    }

    std::unique_ptr<DirectoryReader> open(const QString& directory) override {
        return std::make_unique<PosixDirectoryReader>(directory);
    }
};

}  // namespace

namespace {

// QString's case-insensitive comparison folds each UTF-16 unit and compares unit by unit; over
// ASCII that is tolower, done here without the Unicode tables, which the sort of a directory of a
// million names would otherwise spend seconds in. The rest is left to QString from the first
// unit that is not ASCII, so the order is the same.
int compareFolded(QStringView a, QStringView b) {
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x >= 0x80 || y >= 0x80) {
            return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive);
        }
        const char16_t lx = x >= u'A' && x <= u'Z' ? x + 32 : x;
        const char16_t ly = y >= u'A' && y <= u'Z' ? y + 32 : y;
        if (lx != ly) {
            return lx < ly ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

bool browseOrder(const QString& a, const QString& b) {
    const int folded = compareFolded(a, b);
    return folded != 0 ? folded < 0 : a < b;
}

QString Drive::caption() const {
    return label.isEmpty() ? mountPoint : QStringLiteral("%1  [%2]").arg(mountPoint, label);
}

std::vector<Drive> parseMountInfo(const QByteArray& mountInfo,
                                  const QHash<QString, QString>& labels) {
    std::vector<Drive> drives;
    for (const QByteArray& line : mountInfo.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        const qsizetype dash = fields.indexOf("-");
        if (fields.size() < 5 || dash < 6 || dash + 2 >= fields.size()) {
            continue;
        }
        const QString mountPoint = unescapeMountField(fields[4]);
        const QString type = QString::fromUtf8(fields[dash + 1]);
        const QString source = unescapeMountField(fields[dash + 2]);
        if (pseudoFileSystems().contains(type) || isBelowPseudoTree(mountPoint)) {
            continue;
        }
        const QString label = labels.value(source, source);
        std::erase_if(drives, [&](const Drive& d) { return d.mountPoint == mountPoint; });
        drives.push_back({mountPoint, label});
    }
    std::sort(drives.begin(), drives.end(),
              [](const Drive& a, const Drive& b) { return a.mountPoint < b.mountPoint; });
    return drives;
}

int driveOfDirectory(const std::vector<Drive>& drives, const QString& directory) {
    int best = -1;
    qsizetype bestLength = -1;
    for (std::size_t i = 0; i < drives.size(); ++i) {
        const QString& mount = drives[i].mountPoint;
        const bool contains = mount == QStringLiteral("/") || directory == mount ||
                              directory.startsWith(mount + u'/');
        if (contains && mount.size() > bestLength) {
            best = static_cast<int>(i);
            bestLength = mount.size();
        }
    }
    return best;
}

std::unique_ptr<BrowseSource> makeSystemBrowseSource() {
    return std::make_unique<SystemBrowseSource>();
}

}  // namespace ostrivel
