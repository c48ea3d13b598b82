#include "app_state.h"

#include <exception>

#include "core_binding.h"

namespace skyreckon {

namespace {

AppState::BindingProvider& bindingProvider() {
  static AppState::BindingProvider provider;
  return provider;
}

}  // namespace

void AppState::setBindingProvider(BindingProvider provider) {
  bindingProvider() = std::move(provider);
}

AppState::AppState(QObject* parent) : QObject(parent), model_(new ObservationModel(this)) {}

void AppState::start() {
  if (started_) return;
  started_ = true;
  try {
    // Bound here, inside the guarded sequence, so a missing or mismatched core ends on the
    // start-up error screen instead of escaping.
    CoreBinding& binding = bindingProvider() ? bindingProvider()() : CoreBinding::instance();
    model_->setCoreBinding(&binding);
    model_->restoreInputs();
    // Shown unless the stored flag is exactly "0"; a missing key or a failed read shows it.
    showWelcome_ = model_->welcomeAtStart();
    startupFinished_ = true;
  } catch (const std::exception& error) {
    startupError_ = QString::fromUtf8(error.what());
    startupFailed_ = true;
  }
  emit changed();
}

void AppState::finishWelcome(bool showAtStart) {
  if (!showWelcome_) return;
  model_->setWelcomeAtStart(showAtStart);
  showWelcome_ = false;
  emit changed();
}

}  // namespace skyreckon
