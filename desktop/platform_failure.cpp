/*
 * Holds back Qt's messages while the window system starts, so that a failed start ends in one line
 * on stderr with status 1. The constructor installs the handler, which queues messages under a
 * mutex; started() puts the earlier handler back and replays the queue through it in order.
 */
#include "platform_failure.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <QString>
#include <QtGlobal>

namespace brinemark {

namespace {

// Owns copies of the strings, since the context's pointers need not outlive the handler call.
struct HeldMessage {
    QtMsgType type;
    QString text;
    QByteArray file, function, category;
    int line;
};

std::mutex heldMutex;
std::vector<HeldMessage> held;
QtMessageHandler previousHandler = nullptr;
bool watching = false;

// The line that tells why, from the first of Qt's messages: the fatal one comes after a page.
QString failureLine(const QString& firstMessage)
{
    return "brinemark: the window system could not be started: " + firstMessage.section('\n', 0, 0).trimmed();
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const std::lock_guard lock(heldMutex);
    if (type == QtFatalMsg) {
        const QString line = failureLine(held.empty() ? text : held.front().text);
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
        // Ends here because Qt aborts once a fatal message's handler returns; no exit handlers or
        // static destructors run.
        std::_Exit(1);
    }
    held.push_back({type, text, context.file, context.function, context.category, context.line});
}

}  // namespace

PlatformStartWatch::PlatformStartWatch()
{
    watching = true;
    previousHandler = qInstallMessageHandler(holdMessage);
}

void PlatformStartWatch::started()
{
    if (!watching)
        return;
    watching = false;
    // Restored before the replay, or holdMessage would queue the messages again.
    qInstallMessageHandler(previousHandler);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMutex);
        messages.swap(held);
    }
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                         message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

}  // namespace brinemark
