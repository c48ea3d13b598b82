/*
 * Supplies the About page's texts: the constructor stores the core's version and the preferences'
 * location once, while the other getters build theirs on each call and need no object state.
 */
#include "model/about_facts.h"

#include "binding/core_binding.h"
#include "model/almanac_span.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qsettings.h>
#include <QtCore/qstandardpaths.h>

#include <exception>

#ifndef SKYRECKON_RELEASE_TEXT
#error "the build gives the release as SKYRECKON_RELEASE_TEXT"
#endif

namespace skyreckon::model {

namespace {
// The organisation and application names under which the preferences are kept (PreferenceStore).
const QString kName = QStringLiteral("Skyreckon");
}  // namespace

AboutFacts::AboutFacts(QObject* parent) : QObject(parent) {
    try {
        // A core that cannot be loaded is reported in the version's place, so the object is still
        // created and the other facts can be shown.
        m_coreVersion = binding::CoreBinding::instance().coreVersion();
    } catch (const std::exception& error) {
        m_coreVersion = QStringLiteral("not loaded (%1)").arg(QString::fromUtf8(error.what()));
    }
    // A file on Linux (~/.config/Skyreckon/Skyreckon.conf), a registry key on Windows.
    m_preferencesLocation = QDir::toNativeSeparators(
        QSettings(QSettings::NativeFormat, QSettings::UserScope, kName, kName).fileName());
}

QString AboutFacts::releaseText() {
    return QStringLiteral(SKYRECKON_RELEASE_TEXT);
}

QString AboutFacts::logbookFilePath() {
    // Qt derives this folder from the application's own names, not from kName, so it depends on
    // what the running program has set; nothing here creates the folder or the file.
    return QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
        QStringLiteral("/logbook.sqlite"));
}

QString AboutFacts::licence() const {
    return QStringLiteral("MIT licence. The Noto Sans font: SIL Open Font Licence 1.1.");
}

QString AboutFacts::programLocation() const {
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

QString AboutFacts::almanac() const {
    return almanacDescription();
}

}  // namespace skyreckon::model
