/*
 * Prepares and drives the Qt test programs: environment variables first, then gtest and the
 * application object, then the tests. A screen test builds a QmlWindow, which makes the root item
 * from QML text and hands it to a view. The test can then find items by name, press or click them,
 * and wait for a frame before it checks the result. The core is opened once and shared.
 */
#include "test_support/test_support.h"

#include <gtest/gtest.h>
#include <QAccessible>

#include <memory>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QPointF>
#include <QQmlComponent>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace skyreckon::testsupport {

void prepareEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Lives until the program ends; Qt refuses a runtime folder that others may read.
        static QTemporaryDir runtimeDir;
        QFile::setPermissions(runtimeDir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    }
}

int runTests(int argc, char** argv) {
    // Qt reads these variables while the application object is made, so they are set first; gtest
    // then takes its own flags out of argv before Qt sees it.
    prepareEnvironment();
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    return RUN_ALL_TESTS();
}

// Follows childItems, the visual tree, and tests an item before its children; of two items with
// one name, the one met first wins.
QQuickItem* findItem(QQuickItem* from, const QString& name) {
    if (from == nullptr) return nullptr;
    if (from->objectName() == name) return from;
    for (QQuickItem* child : from->childItems()) {
        if (QQuickItem* found = findItem(child, name)) return found;
    }
    return nullptr;
}

skyreckon::binding::CoreBinding& testCore() {
    static const std::unique_ptr<skyreckon::binding::CoreBinding> binding =
        skyreckon::binding::CoreBinding::open(QStringLiteral(SKYRECKON_TEST_CORE_PATH));
    return *binding;
}

void press(QQuickItem* item) {
    // A failed ASSERT returns from press only; the calling test is marked as failed but goes on.
    ASSERT_NE(item, nullptr);
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->actionInterface(), nullptr);
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

bool waitForFrame(QQuickWindow* window) {
    bool swapped = false;
    // Connected before the update is asked for, so that its frame is not missed. The lambda writes
    // to a local variable, so it must be disconnected before the return, also after a time-out.
    const QMetaObject::Connection c =
        QObject::connect(window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    window->update();
    const bool came = QTest::qWaitFor([&] { return swapped; }, 2000);
    QObject::disconnect(c);
    return came;
}

QmlWindow::QmlWindow(const QByteArray& document, const QVariantMap& properties) {
    m_engine.addImportPath(QStringLiteral(SKYRECKON_TEST_DATA_DIR));
    m_component = new QQmlComponent(&m_engine);
    // The document gets an address in the data folder, against which its relative paths resolve.
    m_component->setData(
        document, QUrl::fromLocalFile(QStringLiteral(SKYRECKON_TEST_DATA_DIR "/test-root.qml")));
    QObject* object = m_component->createWithInitialProperties(properties);
    // After a failure here root() and view() stay null, which find() and the destructor allow for.
    if (object == nullptr) {
        ADD_FAILURE() << m_component->errorString().toStdString();
        return;
    }
    m_root = qobject_cast<QQuickItem*>(object);
    m_view = std::make_unique<QQuickView>(&m_engine, nullptr);
    // The view now owns the component and deletes it as its child.
    m_component->setParent(m_view.get());
    m_view->setResizeMode(QQuickView::SizeRootObjectToView);
    m_view->resize(1280, 720);
    m_view->setContent(QUrl(), m_component, m_root);
    m_view->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
}

QmlWindow::~QmlWindow() {
    // The root goes first and the window renders once without it, so that the scene graph
    // releases the root's textures while it still has its render context.
    if (m_view != nullptr && m_root != nullptr) {
        delete m_root;
        m_root = nullptr;
        waitForFrame(m_view.get());
    }
    m_view.reset();
    // Textures and items that the scene graph released with deleteLater go now, not at exit.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void QmlWindow::click(QQuickItem* item) const {
    ASSERT_NE(item, nullptr);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

}  // namespace skyreckon::testsupport
