// Shared by the screen tests: an offscreen Qt Quick environment with the build's data folder on
// the import path, a window holding one inline QML document, and item lookup and clicks.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTest>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace screentest {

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
    engine_.addImportPath(QStringLiteral(SKYRECKON_TEST_DATA_DIR));
    component_ = new QQmlComponent(&engine_);
    component_->setData(document, QUrl::fromLocalFile(QStringLiteral(SKYRECKON_TEST_DATA_DIR "/test-root.qml")));
    QObject* object = component_->create();
    if (object == nullptr) {
      ADD_FAILURE() << component_->errorString().toStdString();
      return;
    }
    root_ = qobject_cast<QQuickItem*>(object);
    view_ = std::make_unique<QQuickView>(&engine_, nullptr);
    component_->setParent(view_.get());
    view_->setResizeMode(QQuickView::SizeRootObjectToView);
    view_->resize(1280, 720);
    view_->setContent(QUrl(), component_, root_);
    view_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(view_.get()));
  }

  ~QmlWindow() {
    // The root goes first and the window renders once without it, so that the scene graph
    // releases the root's textures while it still has its render context.
    if (view_ != nullptr && root_ != nullptr) {
      delete root_;
      root_ = nullptr;
      view_->update();
      QTest::qWait(50);
    }
    view_.reset();
    // Textures and items that the scene graph released with deleteLater go now, not at exit.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  QQuickItem* root() const { return root_; }
  QQuickView* view() const { return view_.get(); }
  QQuickItem* find(const QString& name) const { return findItem(root_, name); }

  // A left click at the item's centre.
  void click(QQuickItem* item) const {
    ASSERT_NE(item, nullptr);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(view_.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
  }

 private:
  QQmlEngine engine_;
  QQmlComponent* component_ = nullptr;
  QQuickItem* root_ = nullptr;
  std::unique_ptr<QQuickView> view_;
};

}  // namespace screentest
