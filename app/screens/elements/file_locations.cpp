/*
 * Converts between native paths and file URLs, switching separators because Qt's file URLs and its
 * own paths use forward slashes.
 */
#include "screens/elements/file_locations.h"

#include <QDir>

namespace skyreckon::screens {

QUrl FileLocations::urlOfPath(const QString& path) {
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(QDir::fromNativeSeparators(path));
}

QString FileLocations::pathOfUrl(const QUrl& url) {
    return url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : QString();
}

}  // namespace skyreckon::screens
