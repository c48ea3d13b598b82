// Shared by every Qt test program: an offscreen Qt Quick environment set up in main, readable
// QStrings in failure messages, and for the screen tests a window holding one inline QML document
// with the build's data folder on the import path, item lookup, clicks and a wait for the next
// frame on screen.
#pragma once

#include "binding/core_binding.h"

#include <QByteArray>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <ostream>

// Readable QStrings in gtest's failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << text.toStdString();
}

namespace skyreckon::testsupport {

// Offscreen platform, software scene graph and a private XDG_RUNTIME_DIR of mode 700, each only
// when it is unset (gtest's test discovery runs the program without the test's environment).
// Call before the application object is created.
void prepareEnvironment();

// The whole main of a screen test program: the environment, gtest, a QGuiApplication with the
// Material style, and every test.
int runTests(int argc, char** argv);

// The first item named `name` in the tree under `from` (depth first), or null.
QQuickItem* findItem(QQuickItem* from, const QString& name);

// Asks the window for a frame and waits until one is on screen, so that what the bindings now
// say has been laid out and drawn; false when none came within two seconds.
bool waitForFrame(QQuickWindow* window);

// What a screen reader's "Press" does on the item, which must offer it.
void press(QQuickItem* item);

// The build's own core, opened once for the whole test program (by absolute path).
skyreckon::binding::CoreBinding& testCore();

// A 1280 × 720 window holding the root created from one inline QML document, with the given
// initial properties (a required property such as the model is set this way).
class QmlWindow {
public:
    explicit QmlWindow(const QByteArray& document, const QVariantMap& properties = {});
    ~QmlWindow();

    QQuickItem* root() const { return m_root; }
    QQuickView* view() const { return m_view.get(); }
    QQuickItem* find(const QString& name) const { return findItem(m_root, name); }

    // A left click at the item's centre.
    void click(QQuickItem* item) const;

private:
    QQmlEngine m_engine;
    QQmlComponent* m_component = nullptr;
    QQuickItem* m_root = nullptr;
    std::unique_ptr<QQuickView> m_view;
};

}  // namespace skyreckon::testsupport
