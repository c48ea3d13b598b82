// The application root's state and its start-up sequence: obtain the core binding, restore the
// stored inputs into the one ObservationModel, read the welcome flag. A step that throws ends the
// sequence with the error's text, which the root shows on its start-up error screen.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include "observation_model.h"

class CoreBinding;

namespace skyreckon {

class AppState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ObservationModel* model READ model CONSTANT)
  Q_PROPERTY(QString startupError READ startupError NOTIFY changed)
  Q_PROPERTY(bool startupFailed READ startupFailed NOTIFY changed)
  Q_PROPERTY(bool startupFinished READ startupFinished NOTIFY changed)
  Q_PROPERTY(bool showWelcome READ showWelcome NOTIFY changed)

 public:
  // Where the start-up sequence obtains the binding; the process's CoreBinding unless a test
  // points it elsewhere. The binding must outlive the model.
  using BindingProvider = std::function<CoreBinding&()>;
  static void setBindingProvider(BindingProvider provider);

  explicit AppState(QObject* parent = nullptr);

  ObservationModel* model() const { return model_; }
  QString startupError() const { return startupError_; }
  bool startupFailed() const { return startupFailed_; }
  bool startupFinished() const { return startupFinished_; }
  bool showWelcome() const { return showWelcome_; }

  // Runs the start-up sequence once; later calls do nothing.
  Q_INVOKABLE void start();

  // The welcome animation shown at start has finished: stores the show-at-start choice ("1" or
  // "0", not awaited) and leaves the animation for the home screen.
  Q_INVOKABLE void finishWelcome(bool showAtStart);

 signals:
  void changed();

 private:
  ObservationModel* model_;
  QString startupError_;
  bool started_ = false;
  bool startupFailed_ = false;
  bool startupFinished_ = false;
  bool showWelcome_ = false;
};

}  // namespace skyreckon
