// Between the paths the save dialogs show and the file URLs Qt's file dialog takes and gives: a
// local path of any characters (spaces, '#', '%', non-Latin letters, a Windows drive) goes to a
// file URL and comes back unchanged.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QUrl>

namespace skyreckon::screens {

class FileLocations : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit FileLocations(QObject* parent = nullptr) : QObject(parent) {}

    // The file URL of a local path; an empty path gives an empty URL.
    Q_INVOKABLE static QUrl urlOfPath(const QString& path);
    // The local path of a file URL in the platform's separators; "" for any other URL.
    Q_INVOKABLE static QString pathOfUrl(const QUrl& url);
};

}  // namespace skyreckon::screens
