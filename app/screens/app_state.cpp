#include "screens/app_state.h"

#include <exception>

#include "binding/core_binding.h"

namespace skyreckon::screens {

namespace {

AppState::BindingProvider& bindingProvider() {
    static AppState::BindingProvider provider;
    return provider;
}

}  // namespace

void AppState::setBindingProvider(BindingProvider provider) {
    bindingProvider() = std::move(provider);
}

AppState::AppState(QObject* parent) : QObject(parent), m_model(new model::ObservationModel(this)) {}

void AppState::start() {
    if (m_started) return;
    m_started = true;
    try {
        // Bound here, inside the guarded sequence, so a missing or mismatched core ends on the
        // start-up error screen instead of escaping.
        binding::CoreBinding& binding =
            bindingProvider() ? bindingProvider()() : binding::CoreBinding::instance();
        m_model->setCoreBinding(&binding);
        m_model->restoreInputs();
        // The last session and the log, once the inputs are back (a restored fix is computed
        // again with the core).
        if (m_keepsLog) m_model->keepSession();
        // Shown unless the stored flag is exactly "0"; a missing key or a failed read shows it.
        m_showWelcome = m_model->welcomeAtStart();
        m_startupFinished = true;
    } catch (const std::exception& error) {
        m_startupError = QString::fromUtf8(error.what());
        m_startupFailed = true;
    }
    emit changed();
}

void AppState::finishWelcome(bool showAtStart) {
    if (!m_showWelcome) return;
    m_model->setWelcomeAtStart(showAtStart);
    m_showWelcome = false;
    emit changed();
}

}  // namespace skyreckon::screens
