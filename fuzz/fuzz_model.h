// The real core, opened by absolute path through the real binding, for the harnesses that need
// a model; and a preference store in a private temporary folder.
#pragma once

#include "binding/core_binding.h"
#include "model/observation_model.h"

#include <QtCore/qdir.h>
#include <QtCore/qtemporarydir.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using namespace skyreckon::binding;

namespace fuzz {

inline CoreBinding& realCore() {
    static std::unique_ptr<CoreBinding> binding = [] {
        try {
            return CoreBinding::open(QStringLiteral(SKYRECKON_FUZZ_CORE_PATH));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "cannot open the core: %s\n", error.what());
            std::abort();
        }
    }();
    return *binding;
}

inline QString storeFolder() {
    static QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/skyreckon-fuzz-XXXXXX"));
    return folder.path();
}

}  // namespace fuzz
