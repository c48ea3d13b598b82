// The application root's state and its start-up sequence: obtain the core binding, restore the
// stored inputs into the one ObservationModel, read the welcome flag. A step that throws ends the
// sequence with the error's text, which the root shows on its start-up error screen.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <functional>

#include "model/observation_model.h"

namespace skyreckon::screens {

class AppState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(skyreckon::model::ObservationModel* model READ model CONSTANT)
    Q_PROPERTY(QString startupError READ startupError NOTIFY changed)
    Q_PROPERTY(bool startupFailed READ startupFailed NOTIFY changed)
    Q_PROPERTY(bool startupFinished READ startupFinished NOTIFY changed)
    Q_PROPERTY(bool showWelcome READ showWelcome NOTIFY changed)
    // Whether start() also keeps the session and the log (the program; not the tests' roots).
    Q_PROPERTY(bool keepsLog READ keepsLog WRITE setKeepsLog NOTIFY changed)

public:
    // Where the start-up sequence obtains the binding; the process's CoreBinding unless a test
    // points it elsewhere. The binding must outlive the model.
    using BindingProvider = std::function<binding::CoreBinding&()>;
    static void setBindingProvider(BindingProvider provider);

    explicit AppState(QObject* parent = nullptr);

    model::ObservationModel* model() const { return m_model; }
    QString startupError() const { return m_startupError; }
    bool startupFailed() const { return m_startupFailed; }
    bool startupFinished() const { return m_startupFinished; }
    bool showWelcome() const { return m_showWelcome; }
    bool keepsLog() const { return m_keepsLog; }
    void setKeepsLog(bool keeps) { m_keepsLog = keeps; }

    // Runs the start-up sequence once; later calls do nothing.
    Q_INVOKABLE void start();

    // The welcome animation shown at start has finished: stores the show-at-start choice ("1" or
    // "0", not awaited) and leaves the animation for the home screen.
    Q_INVOKABLE void finishWelcome(bool showAtStart);

signals:
    void changed();

private:
    model::ObservationModel* m_model;
    QString m_startupError;
    bool m_started = false;
    bool m_startupFailed = false;
    bool m_startupFinished = false;
    bool m_showWelcome = false;
    bool m_keepsLog = false;
};

}  // namespace skyreckon::screens
