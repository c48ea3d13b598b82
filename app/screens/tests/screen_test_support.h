// Shared by the screen tests: an offscreen Qt Quick environment with the build's data folder on
// the import path, a window holding one inline QML document, and item lookup and clicks.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace skyreckon::screens::testsupport {

// Offscreen, software scene graph and a private XDG_RUNTIME_DIR of mode 700 when they are unset
// (gtest's test discovery runs the binary without the test's environment).
inline void prepareEnvironment() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        static QTemporaryDir runtimeDir;
        ::chmod(runtimeDir.path().toLocal8Bit().constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    }
}

inline int runTests(int argc, char** argv) {
    prepareEnvironment();
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    return RUN_ALL_TESTS();
}

// Waits, processing events, until the condition holds or the time is up; returns the condition.
inline bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return false;
        QTest::qWait(10);
    }
    return true;
}

// The first item named `name` in the tree under `from` (depth first), or null.
inline QQuickItem* findItem(QQuickItem* from, const QString& name) {
    if (from == nullptr) return nullptr;
    if (from->objectName() == name) return from;
    for (QQuickItem* child : from->childItems()) {
        if (QQuickItem* found = findItem(child, name)) return found;
    }
    return nullptr;
}

// A 1280 × 720 window holding the root created from one inline QML document.
class QmlWindow {
public:
    explicit QmlWindow(const QByteArray& document) {
        m_engine.addImportPath(QStringLiteral(SKYRECKON_TEST_DATA_DIR));
        m_component = new QQmlComponent(&m_engine);
        m_component->setData(document, QUrl::fromLocalFile(QStringLiteral(SKYRECKON_TEST_DATA_DIR
                                                                          "/test-root.qml")));
        QObject* object = m_component->create();
        if (object == nullptr) {
            ADD_FAILURE() << m_component->errorString().toStdString();
            return;
        }
        m_root = qobject_cast<QQuickItem*>(object);
        m_view = std::make_unique<QQuickView>(&m_engine, nullptr);
        m_component->setParent(m_view.get());
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->resize(1280, 720);
        m_view->setContent(QUrl(), m_component, m_root);
        m_view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    }

    ~QmlWindow() {
        // The root goes first and the window renders once without it, so that the scene graph
        // releases the root's textures while it still has its render context.
        if (m_view != nullptr && m_root != nullptr) {
            delete m_root;
            m_root = nullptr;
            m_view->update();
            QTest::qWait(50);
        }
        m_view.reset();
        // Textures and items that the scene graph released with deleteLater go now, not at exit.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QQuickItem* root() const { return m_root; }
    QQuickView* view() const { return m_view.get(); }
    QQuickItem* find(const QString& name) const { return findItem(m_root, name); }

    // A left click at the item's centre.
    void click(QQuickItem* item) const {
        ASSERT_NE(item, nullptr);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_view.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

private:
    QQmlEngine m_engine;
    QQmlComponent* m_component = nullptr;
    QQuickItem* m_root = nullptr;
    std::unique_ptr<QQuickView> m_view;
};

}  // namespace skyreckon::screens::testsupport
