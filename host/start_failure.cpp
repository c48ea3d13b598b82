/*
 * Collects Qt's messages in one shared list from holdStartMessages until releaseStartMessages,
 * which puts the previous handler back and replays them in their order of arrival. A fatal message
 * in between ends the process through failStart, with a single line on standard error. The mutex
 * guards the list because Qt may call the handler from more than one thread.
 */
#include "start_failure.h"

#include "platform_hooks.h"

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace skyreckon::host {

namespace {

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

QMutex heldMutex;
QList<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;

QString firstLine(const QString& text) {
    // Text that begins with a line break has an empty first line and so becomes "unknown error".
    const QString line = text.section(QLatin1Char('\n'), 0, 0).trimmed();
    return line.isEmpty() ? QStringLiteral("unknown error") : line;
}

void startMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    QMutexLocker lock(&heldMutex);
    if (type == QtFatalMsg) {
        // The first message held says what went wrong first (e.g. "could not connect to
        // display"); Qt's fatal line after it only says that no platform could be opened.
        for (const HeldMessage& message : held) {
            if (message.type != QtDebugMsg && message.type != QtInfoMsg) {
                // failStart does not return, so the locker's destructor would never run: the mutex
                // is released by hand first.
                lock.unlock();
                failStart(message.text);
            }
        }
        lock.unlock();
        failStart(text);
    }
    held.append({type, QString::fromUtf8(context.category ? context.category : ""), text});
}

}  // namespace

QString startFailureLine(const QString& reason) {
    return QStringLiteral("Skyreckon could not start: ") + firstLine(reason);
}

void failStart(const QString& reason) {
    const QByteArray line = startFailureLine(reason).toUtf8() + '\n';
    std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
    exitAtOnce(1);
}

void holdStartMessages() {
    previousHandler = qInstallMessageHandler(startMessageHandler);
}

void releaseStartMessages() {
    // Restored before the replay: qt_message_output goes through the installed handler, which
    // would otherwise put each message back into the list.
    qInstallMessageHandler(previousHandler);
    QList<HeldMessage> messages;
    {
        QMutexLocker lock(&heldMutex);
        messages.swap(held);
    }
    for (const HeldMessage& message : messages) {
        const QByteArray category = message.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

}  // namespace skyreckon::host
