// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/fs/mount_table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "engine/text/path_text.h"

namespace ostrivel {

namespace {

// File system types that hold no files of their own.
const QSet<QString>& pseudoFileSystems() {
    // Built once, on the first call, and shared by the later ones.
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
        // The added slash keeps the match to whole path components: "/dev/shm" is below "/dev",
        // "/devices" is not.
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
        // A backslash without three bytes after it, or whose digits are not octal or exceed 255,
        // is copied as it stands. For "\040" the code is 32, a blank; `i += 3` passes the digits
        // and the loop's own step passes the backslash.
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

}  // namespace

std::vector<Mount> parseMountInfo(const QByteArray& mountInfo) {
    std::vector<Mount> mounts;
    for (const QByteArray& line : mountInfo.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // The number of optional fields before the "-" varies, so type and source are counted from
        // it. In "36 35 98:0 / /mnt rw - ext4 /dev/sda1 rw" the dash is field 6, the type field 7
        // and the source field 8. A dash below 6 also covers -1, not found, and so drops the empty
        // last line.
        const qsizetype dash = fields.indexOf("-");
        if (fields.size() < 5 || dash < 6 || dash + 2 >= fields.size()) {
            continue;
        }
        const QString mountPoint = unescapeMountField(fields[4]);
        const QString type = QString::fromUtf8(fields[dash + 1]);
        if (pseudoFileSystems().contains(type) || isBelowPseudoTree(mountPoint)) {
            continue;
        }
        // Lines are taken in order, so a later mount replaces the earlier one, and each mount
        // point occurs once when the list is sorted.
        std::erase_if(mounts, [&](const Mount& m) { return m.mountPoint == mountPoint; });
        mounts.push_back({mountPoint, unescapeMountField(fields[dash + 2])});
    }
    std::sort(mounts.begin(), mounts.end(),
              [](const Mount& a, const Mount& b) { return a.mountPoint < b.mountPoint; });
    return mounts;
}

std::vector<Mount> withRoot(std::vector<Mount> mounts) {
    const QString root = QStringLiteral("/");
    const auto named = std::find_if(mounts.begin(), mounts.end(),
                                    [&](const Mount& m) { return m.mountPoint == root; });
    if (named == mounts.end()) {
        // Nothing names the root's device here, so "/" stands as its source too.
        mounts.insert(mounts.begin(), Mount{root, root});
    } else {
        // Moves only the root to the front; the mounts before it shift back by one and keep their
        // order.
        std::rotate(mounts.begin(), named, named + 1);
    }
    return mounts;
}

std::vector<Mount> systemMounts() {
    QFile file(QStringLiteral("/proc/self/mountinfo"));
    if (!file.open(QIODevice::ReadOnly)) {
        return withRoot({});
    }
    std::vector<Mount> found = parseMountInfo(file.readAll());
    // Runs before withRoot, so the root that withRoot adds is not put to this test.
    std::erase_if(found, [](const Mount& m) { return !QFileInfo(m.mountPoint).isDir(); });
    return withRoot(std::move(found));
}

QHash<QString, QString> volumeLabels() {
    QHash<QString, QString> labels;
    const QDir byLabel(QStringLiteral("/dev/disk/by-label"));
    // The links lead to device nodes, which QDir lists only with QDir::System. Where the directory
    // does not exist the list is empty, and so is the result.
    for (const QFileInfo& link : byLabel.entryInfoList(QDir::System | QDir::Files)) {
        // The link names escape blanks as \x20.
        QString label = link.fileName();
        label.replace(QStringLiteral("\\x20"), QStringLiteral(" "));
        // The key is the link's resolved target, such as "/dev/sda1", not the link's own path. If
        // two links lead to one device, the one listed later wins.
        labels.insert(link.canonicalFilePath(), label);
    }
    return labels;
}

}  // namespace ostrivel
