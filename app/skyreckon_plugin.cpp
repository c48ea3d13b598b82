// The QML module's plugin, loaded by the engine when a document imports Skyreckon. It keeps the
// module's types registered and, once the module's library has been loaded in full (its resources
// included), makes the UI font the application's font before the engine makes any item.
#include <QQmlEngine>
#include <QQmlEngineExtensionPlugin>

#include "screens/ui_font.h"

extern void qml_register_types_Skyreckon();
Q_GHS_KEEP_REFERENCE(qml_register_types_Skyreckon)

class SkyreckonPlugin : public QQmlEngineExtensionPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlEngineExtensionInterface_iid)

public:
    explicit SkyreckonPlugin(QObject* parent = nullptr) : QQmlEngineExtensionPlugin(parent) {
        // Refers to the type registration so that the linker keeps the module's library.
        volatile auto registration = &qml_register_types_Skyreckon;
        Q_UNUSED(registration);
    }

    void initializeEngine(QQmlEngine* engine, const char* uri) override {
        QQmlEngineExtensionPlugin::initializeEngine(engine, uri);
        skyreckon::screens::installUiFont();
    }
};

#include "skyreckon_plugin.moc"
