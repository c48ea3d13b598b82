// skyreckon: the program. It creates the application, one QML engine with <program folder>/data on
// its import path and the one top-level window holding the application module's root, AppRoot,
// and hands its command-line arguments on to that root as UTF-8 strings.
#include <QColor>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QStringList>
#include <QVariantMap>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "night_start.h"
#include "platform_hooks.h"
#include "start_failure.h"
#include "window_placement.h"

namespace {

constexpr auto kTitle = "Skyreckon";

// The window icon, compiled into the program.
constexpr auto kIconResource = ":/skyreckon/icons/skyreckon.png";

int runWindow(const std::vector<std::string>& arguments) {
    QQmlEngine engine;
    engine.addImportPath(QCoreApplication::applicationDirPath() + QStringLiteral("/data"));

    QStringList moduleArguments;
    moduleArguments.reserve(static_cast<qsizetype>(arguments.size()));
    for (const std::string& argument : arguments) {
        moduleArguments.append(
            QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size())));
    }

    // Qt 6.4 has no loadFromModule: an inline document imports the module and names its root. The
    // import loads the module's plugin from the import path.
    auto* component = new QQmlComponent(&engine);
    component->setData(QByteArrayLiteral("import Skyreckon\nAppRoot {}\n"),
                       QUrl::fromLocalFile(QCoreApplication::applicationDirPath() +
                                           QStringLiteral("/data/root.qml")));
    const bool night = skyreckon::host::storedNightMode();
    QObject* object = nullptr;
    if (component->isReady()) {
        object = component->createWithInitialProperties(
            QVariantMap{{QStringLiteral("commandLineArguments"), moduleArguments},
                        {QStringLiteral("nightMode"), night},
                        {QStringLiteral("keepsLog"), true}});
    }
    auto* root = qobject_cast<QQuickItem*>(object);
    if (root == nullptr) {
        // The one line, then why: the errors of the module's root (a module missing from the
        // program's folder, a type it could not make), so that a broken installation says what
        // is broken.
        std::fputs("Failed to create view controller.\n", stderr);
        const QList<QQmlError> errors = component->errors();
        for (const QQmlError& error : errors)
            std::fprintf(stderr, "%s\n", error.toString().toLocal8Bit().constData());
        delete object;
        delete component;
        return 1;
    }

    QQuickView view(&engine, nullptr);
    component->setParent(&view);
    view.setTitle(QString::fromLatin1(kTitle));
    // The theme's background, so that the window's first frame is never white (nor bright at
    // night).
    view.setColor(skyreckon::host::firstFrameColor(night));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    // A scene graph that cannot render ends the program with one line, never Qt's abort.
    QObject::connect(&view, &QQuickWindow::sceneGraphError,
                     [](QQuickWindow::SceneGraphError, const QString& message) {
                         const QByteArray line =
                             skyreckon::host::startFailureLine(message).toUtf8() + '\n';
                         std::fputs(line.constData(), stderr);
                         QGuiApplication::exit(1);
                     });
    // The outer frame goes to its place and size: the client area is what the window manager's
    // frame leaves of it, and the margins are known once the native window exists.
    view.setGeometry(skyreckon::host::kWindowFrame);
    view.create();
    if (view.handle() == nullptr)
        skyreckon::host::failStart(QStringLiteral("no window could be created"));
    view.resize(
        skyreckon::host::clientAreaForFrame(skyreckon::host::kWindowFrame, view.frameMargins())
            .size());
    view.setFramePosition(skyreckon::host::kWindowFrame.topLeft());
    view.setContent(QUrl(), component, root);
    skyreckon::host::windowCreated(view);
    // Shown only now that the root exists, so the first frame already holds the application.
    view.show();
    skyreckon::host::releaseStartMessages();
    return QGuiApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    skyreckon::host::beginProcess();
    // From here on a failure to start is one line and exit code 1, not Qt's lines and an abort.
    skyreckon::host::holdStartMessages();
    const std::vector<std::string> arguments = skyreckon::host::commandLineArguments(argc, argv);

    // Qt sees the program's name only: every argument belongs to the application module.
    char fallbackName[] = "skyreckon";
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
    int qtArgc = 1;

    int exitCode = 0;
    {
        QGuiApplication::setApplicationName(QString::fromLatin1(kTitle));
        QGuiApplication::setOrganizationName(QString::fromLatin1(kTitle));
        QGuiApplication app(qtArgc, qtArgv);
        QGuiApplication::setApplicationDisplayName(QString::fromLatin1(kTitle));
        QGuiApplication::setWindowIcon(QIcon(QString::fromLatin1(kIconResource)));
        // Material (dark, set by the module's root) for every control the module uses.
        QQuickStyle::setStyle(QStringLiteral("Material"));
        exitCode = runWindow(arguments);
    }
    skyreckon::host::endProcess();
    skyreckon::host::exitProcess(exitCode);
}
