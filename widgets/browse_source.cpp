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

QStringList sortedNames(QStringList names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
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

// The entries of `directory`, each with whether it is a directory (a link to one counts).
struct NamedEntry {
    QString name;
    bool isDirectory = false;
};

std::vector<NamedEntry> readEntries(const QString& directory) {
    const QByteArray path = bytesFromPath(directory);
    DIR* dir = ::opendir(path.constData());
    if (dir == nullptr) {
        throw EngineError(
            QStringLiteral("Cannot read %1: %2").arg(displayPath(directory), errnoText(errno)));
    }
    std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, ::closedir);
    std::vector<NamedEntry> entries;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        bool isDirectory = entry->d_type == DT_DIR;
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st {};
            isDirectory =
                ::fstatat(::dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        entries.push_back({pathFromBytes(QByteArray(entry->d_name)), isDirectory});
    }
    return entries;
}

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

    QStringList subdirectories(const QString& directory) override { return names(directory, true); }
    QStringList files(const QString& directory) override { return names(directory, false); }

  private:
    static QStringList names(const QString& directory, bool directories) {
        QStringList out;
        for (const NamedEntry& entry : readEntries(directory)) {
            if (entry.isDirectory == directories) {
                out.append(entry.name);
            }
        }
        return sortedNames(out);
    }
};

}  // namespace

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
