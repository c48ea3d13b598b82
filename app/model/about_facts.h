// AboutFacts: what the About page tells the navigator about this installation: the release, the
// core's version, the licence, where the preferences, the logbook and the program are kept, and
// what the built-in almanac is with its measured accuracy. Read once when created.
#pragma once

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>
#include <QtQml/qqmlregistration.h>

namespace skyreckon::model {

class AboutFacts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString release READ release CONSTANT)
    Q_PROPERTY(QString coreVersion READ coreVersion CONSTANT)
    Q_PROPERTY(QString licence READ licence CONSTANT)
    Q_PROPERTY(QString preferencesLocation READ preferencesLocation CONSTANT)
    Q_PROPERTY(QString logbookLocation READ logbookLocation CONSTANT)
    Q_PROPERTY(QString programLocation READ programLocation CONSTANT)
    Q_PROPERTY(QString almanac READ almanac CONSTANT)

public:
    explicit AboutFacts(QObject* parent = nullptr);

    // The program's version and the package's revision of it, "3.2.1+3".
    static QString releaseText();
    // The logbook's file: logbook.sqlite in the user's application data folder.
    static QString logbookFilePath();

    QString release() const { return releaseText(); }
    QString coreVersion() const { return m_coreVersion; }
    QString licence() const;
    QString preferencesLocation() const { return m_preferencesLocation; }
    QString logbookLocation() const { return logbookFilePath(); }
    QString programLocation() const;
    QString almanac() const;

private:
    QString m_coreVersion;
    QString m_preferencesLocation;
};

}  // namespace skyreckon::model
