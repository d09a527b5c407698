#include "engine/file_row.h"

namespace ostrivel {

QString FileRow::shortName() const {
    return alternate.isEmpty() ? name : alternate;
}
QString FileRow::longName() const {
    return alternate.isEmpty() ? QString() : name;
}
QString FileRow::extensionKey() const {
    return {};
}
QString FileRow::sizeText() const {
    return QStringLiteral("%1").arg(size, 20);
}
qint64 FileRow::sizeBytes() const {
    return size;
}
QString FileRow::dateKey() const {
    return {};
}
QString FileRow::dateText() const {
    return {};
}
quint32 FileRow::attributes() const {
    return attrs;
}
QString FileRow::attributeText() const {
    return QString::number(attrs);
}
const QByteArray& FileRow::sortKey() const {
    return key;
}

}  // namespace ostrivel
